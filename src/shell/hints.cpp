#include "shell/hints.h"

#include "platform/engine.h"
#include "shell/game_manager.h"
#include "shell/hint_text.h"

namespace paw {
namespace {

// The last chapter of room 1: its last puzzle is solved and no hint is left.
constexpr int kNoHintChapter = 999;

}  // namespace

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
  if (record.showingHint && record.showingHintNum == record.gameChapter) {
    ChangeHintData();
    return;
  }
  const bool none = record.gameChapter == kNoHintChapter;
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
  if (content) {
    content->transform.euler = {0, 0, 0};
    content->transform.position = {contentPos.x, contentPos.y, 0};
  }
  hint_container->transform.position = {0, 0, 0};
}

}  // namespace paw
