// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/part_lookup.h"

#include <string>

#include "platform/log.h"

namespace paw {

// Null-tolerant helpers for scene objects: a null parent and a missing child are both logged and
// returned as null, which ShowPart then ignores.
GameObject* FindPartChild(GameObject* parent, const char* name) {
  GameObject* child = parent ? parent->Child(name) : nullptr;
  if (!child) Log(std::string("GameManager: no child '") + name + "' under its container");
  return child;
}

void ShowPart(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace paw
