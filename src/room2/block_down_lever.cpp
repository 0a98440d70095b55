// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/block_down_lever.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/pool_poses.h"
#include "room2/room2_words.h"
#include "room2/stone_blocks.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

// Turns a press and release on the underwater lever into a single, one-way pull. The press starts
// a gesture only in the close-up, and the release there accepts a tap or a downward swipe. An
// accepted pull is recorded first, together with the true door as the new viewpoint, and
// StoneBlocks then sinks the blocks. Once flag_blockDownLever is set, the close-up ignores the
// lever, and Start shows it pulled.
constexpr Vec3 kBlockDownLeverPulled{0, -180, 150};

}  // namespace

void BlockDownLever::Declare(Declarations& d) { d.Ref("blockDownLever", blockDownLever); }

void BlockDownLever::Start() {
  if (save().flag_blockDownLever) blockDownLever->transform.euler = kBlockDownLeverPulled;
}

void BlockDownLever::PointerDownBlockDown() {
  if (At() == Place::BlockDownSwitchZoom && !save().flag_blockDownLever) {
    touch().PointerDownInputStart();
  }
}

void BlockDownLever::PointerUpBlockDown() {
  if (At() != Place::BlockDownSwitchZoom) {
    // The close-up is reached in steps: only the BlockDownSwitch view leads on to it, and every
    // other view gets just the message.
    if (At() != Place::BlockDownSwitch) {
      game().DisplayMessage("水の底にレバーが見える", "There's a lever deep under the water.");
      return;
    }
    view().MoveCameraPosition(Place::BlockDownSwitchZoom);
    return;
  }
  SaveData& s = save();
  if (s.flag_blockDownLever) return;
  // Direction is read after this call, which ends the gesture that PointerDownBlockDown started.
  touch().PointerUpInputEnd();
  if (touch().Direction != Swipe::Touch && touch().Direction != Swipe::Down) return;

  // The pulled lever and the new position go into the record before the one save, so neither is
  // stored without the other, even if the sinking is cut short.
  s.flag_blockDownLever = true;
  view().rangeOfMotion = "fixed";
  view().cameraLocation = Place::TrueDoor;
  view().newAngle = room2_poses::kFacingDoor;
  s.loadPosName = PlaceName(Place::TrueDoor);
  SaveRecord();

  PlaySound(lever_00);
  leverTween_.Kill();
  leverTween_ = RotateTo(engine().tweens, *blockDownLever, kBlockDownLeverPulled, 0.6);
  if (view().BtnBackObject) view().BtnBackObject->SetActive(false);
  game().ShowAccentEffects("key");
  game().PauseEventSystems();
  blocks_.SinkUnderPlayer();
}

}  // namespace paw
