// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Settings of types the engine does not parse itself: any type the JSON library converts
// (a struct with from_json). Include it only in the controller .cpp that needs it; it
// brings in the whole JSON library.

#include <nlohmann/json.hpp>

#include "platform/controller.h"

namespace paw {

template <class T>
void Declarations::Setting(const std::string& name, T& value) {
  SettingWith(name, [&value](const nlohmann::json& v) {
    value = v.get<T>();
    return true;
  });
}

}  // namespace paw
