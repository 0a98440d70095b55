// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/baseboard.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Leads the camera in steps to a baseboard and lifts it on a tap in the close-up. The saved flag
// makes the lift happen once, and Start uses it to place the board already lifted after a load.
const Vec3 kBaseboardLifted{3.03f, 0.13f, -3.25f};

}  // namespace

void Baseboard::Declare(Declarations& d) { d.Ref("baseboard", baseboard); }

void Baseboard::Start() {
  if (save().flagBaseboard) baseboard->transform.position = kBaseboardLifted;
}

void Baseboard::OnClickBaseboard() {
  if (at() == Place::Baseboard) {
    view().MoveCameraPosition(Place::BaseboardZoom);
    return;
  }
  if (at() != Place::BaseboardZoom) {
    view().MoveCameraPosition(Place::Baseboard);
    return;
  }
  SaveData& s = save();
  // Later taps in the close-up end here, so the lift is neither repeated nor saved again.
  if (s.flagBaseboard) return;
  game().ShowGetPhotoAction(9);
  // The flag is set and saved before the board moves, so stopping during the 0.4 second lift does
  // not lose it.
  s.flagBaseboard = true;
  if (view().basebordCol && view().basebordCol->tapTarget) {
    view().basebordCol->tapTarget->enabled = false;
  }
  game().Save();
  PlaySound(wood_kata);
  baseboardTween_.Kill();
  baseboardTween_ = MoveYTo(engine().tweens, *baseboard, kBaseboardLifted.y, 0.4);
}

void Baseboard::OnClickBaseboardWater() {
  if (at() != Place::BaseboardZoom) view().MoveCameraPosition(Place::Baseboard);
}

}  // namespace paw
