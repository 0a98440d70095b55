// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/cushion.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Turns the cushion over, lets the scissors cut its seam and hands out the bone inside. The cut is
// kept in flagCushion, from which Start restores the seam and the bone, while the way the cushion
// lies is held in the member cushionReverse. The bone can be taken just while the cushion is
// turned over.
constexpr std::string_view kCushionHold = "Others.Cushion";
const Vec3 kCushionOver{-115, 30, 0};
const Vec3 kCushionBack{-115, 30, 180};

}  // namespace

void Cushion::Declare(Declarations& d) {
  d.Ref("cushion", cushion);
  d.Ref("cushionSeam", cushionSeam);
  d.Ref("bone2", bone2);
}

void Cushion::Start() {
  const SaveData& s = save();
  cushionSeam->SetActive(!s.flagCushion);
  // The bone shows between the cut and its pickup; itemBone[1] is the entry that belongs to bone2.
  Show(bone2, s.flagCushion && s.itemBone[1] == ItemState::kNone);
}

void Cushion::OnClickCushion(const std::string& name) {
  if (at() != Place::Cushion) {
    if (at() == Place::Default || at() == Place::Table) view().MoveCameraPosition(Place::Cushion);
    return;
  }
  SaveData& s = save();
  if (name == "seam") {
    if (s.flagCushion) return;
    if (game().selectItem != Item::Scissors) {
      game().DisplayMessage("よく見ると縫い目がある", "There's a stitch.");
      return;
    }
    PlaySound(scissors);
    cushionSeam->SetActive(false);
    Show(bone2, true);
    // Set before UsedItemAction, which saves the record, so the cut is stored in the same save.
    s.flagCushion = true;
    game().UsedItemAction("scissors");
  } else if (name == "cushion") {
    PlaySound(cloth_00);
    cushionReverse = !cushionReverse;
    Tween turn =
        RotateTo(engine().tweens, *cushion, cushionReverse ? kCushionOver : kCushionBack, 0.4);
    Held(cushionTween_, turn, kCushionHold);
  }
}

void Cushion::OnClickBone_cushion() {
  if (at() != Place::Cushion) {
    view().MoveCameraPosition(Place::Cushion);
    return;
  }
  if (cushionReverse) game().GetItemActions("bone2");
}

}  // namespace paw
