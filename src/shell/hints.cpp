// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hints.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/view.h"
#include "save/chapters.h"
#include "shell/game_manager.h"
#include "shell/hint_text.h"

namespace paw {

// Shows the hint of the current chapter, either straight away or behind a reveal button.
// PanelShown compares the game record with the chapter and picks the hint, the button or the
// "none" label; ChangeHintData writes the reveal to the record and builds the hint screen.
// FitContent then places it and turns Update on only when there is something to scroll, and Update
// turns drags into ScrollBy calls.
void Hints::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("hint_container", hint_container);
  d.Ref("hint_view_panel", hint_view_panel);
  d.Ref("hint_show_Btn", hint_show_Btn);
  d.Ref("hint_none", hint_none);
  d.Ref("tap_pulse_label", tap_pulse_label, Declarations::Need::Optional);
  d.Handler("ChangeHintData", [this] { ChangeHintData(); });
}

std::string Hints::ResourcePath(int chapter) {
  return "Prefabs/HintData" + std::to_string(chapter);
}

void Hints::PanelShown() {
  const SaveData& record = gameManager->saveData;
  if (tap_pulse_label) {
    if (auto* text = tap_pulse_label->GetController<HintText>()) text->Apply();
  }
  // A hint revealed in chapter 4 stores 4 and reopens at once while gameChapter is 4; at chapter 5
  // the numbers differ and the button returns.
  if (record.showingHint && record.showingHintNum == record.gameChapter) {
    ChangeHintData();
    return;
  }
  const bool none = record.gameChapter == chapter::kNoHint;
  hint_none->SetActive(none);
  if (none) {
    if (auto* text = hint_none->GetController<HintText>()) text->Apply();
  }
  hint_show_Btn->SetActive(!none);
  hint_view_panel->SetActive(false);
}

void Hints::ChangeHintData() {
  SaveData& record = gameManager->saveData;
  record.showingHint = true;
  record.showingHintNum = record.gameChapter;
  gameManager->Save();

  hint_show_Btn->SetActive(false);
  hint_none->SetActive(false);
  hint_view_panel->SetActive(true);

  contentPos = hint_container->transform.position;
  if (content) engine().world.Destroy(*content);
  content = engine().InstantiateResource(ResourcePath(record.gameChapter), hint_container);
  // A chapter without a resource leaves content null: placing is skipped and ScrollRange gives 0,
  // so nothing scrolls.
  if (content) {
    content->transform.euler = {0, 0, 0};
    content->transform.position = {contentPos.x, contentPos.y, 0};
  }
  hint_container->transform.position = {0, 0, 0};
  FitContent();
}

float Hints::ScrollRange() const {
  if (!content || !content->rect || !hint_container->rect) return 0;
  const float height = content->rect->size.y * content->transform.scale.y;
  // A 900-unit hint in a 600-unit box may move 300; at scale 0.5 it measures 450, and the negative
  // result becomes 0.
  return std::max(0.0f, height - hint_container->rect->size.y);
}

void Hints::FitContent() {
  const float range = ScrollRange();
  dragging_ = false;
  SetProcess(range > 0);
  if (!content || range <= 0) return;
  content->transform.position.y = contentPos.y - range * 0.5f;
}

void Hints::ScrollBy(float dy) {
  const float range = ScrollRange();
  if (!content || range <= 0) return;
  const float low = contentPos.y - range * 0.5f;
  // With a range of 300 around 0 the limits are -150 and 150, so a move of 40 from 130 stops at
  // 150.
  content->transform.position.y = std::clamp(content->transform.position.y + dy, low, low + range);
}

void Hints::Update() {
  const Input& input = engine().input;
  if (!content || !hint_view_panel->activeInHierarchy() || !engine().dispatcher.enabled()) {
    // Dropping the drag here keeps it from resuming with an outdated dragY_ once input returns.
    dragging_ = false;
    return;
  }
  const RectPlacement box = PlaceRect(*hint_container, engine().dispatcher.screen());
  if (input.pressedThisFrame()) {
    // Only the press must fall inside the box; the drag goes on when the pointer leaves it.
    dragging_ = box.Contains(input.position());
    dragY_ = input.position().y;
  } else if (dragging_ && input.held()) {
    // Screen pixels to panel units: the panel may be scaled on its way to the screen.
    const float pixelsPerUnit = glm::length(Vec2(box.toScreen[1]));
    // At 2 pixels per unit, a 30-pixel move scrolls 15 units. A panel scaled to nothing is
    // skipped, as it would divide by 0.
    if (pixelsPerUnit > 0) ScrollBy((input.position().y - dragY_) / pixelsPerUnit);
    dragY_ = input.position().y;
  }
  if (input.releasedThisFrame()) dragging_ = false;
}

}  // namespace paw
