// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/bridge.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2_words.h"
#include "room2/stone_blocks.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

// Lets the lever in box 3 be pulled once to raise the bridge. The release decides: away from the
// close-up it only moves the camera there, and in the close-up it needs an open box and a tap or a
// swipe to the left. The flag is saved before RiseIntoBridge starts, so a bridge whose rise is
// interrupted is still on record, and Start poses the lever from that flag.
constexpr Vec3 kBridgeLeverPulled{0, 0, 60};

}  // namespace

void Bridge::Declare(Declarations& d) { d.Ref("box3Lever", box3Lever); }

void Bridge::Start() {
  if (save().flag_bridge) box3Lever->transform.euler = kBridgeLeverPulled;
}

void Bridge::PointerDownLever() {
  if (At() == Place::Box3Zoom && save().flag_room2_Box[3] == kOpen) touch().PointerDownInputStart();
}

void Bridge::PointerUpLever() {
  if (At() != Place::Box3Zoom) {
    view().MoveCameraPosition(Place::Box3Zoom);
    return;
  }
  SaveData& s = save();
  if (s.flag_room2_Box[3] != kOpen || s.flag_bridge) return;
  touch().PointerUpInputEnd();
  if (touch().Direction != Swipe::Touch && touch().Direction != Swipe::Left) return;

  s.flag_bridge = true;
  SaveRecord();
  PlaySound(lever_00);
  leverTween_.Kill();
  leverTween_ = RotateTo(engine().tweens, *box3Lever, kBridgeLeverPulled, 0.6);
  game().ShowAccentEffects("key");
  game().PauseEventSystems();
  blocks_.RiseIntoBridge();
}

}  // namespace paw
