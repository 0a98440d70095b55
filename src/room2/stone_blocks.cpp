// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/stone_blocks.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/pool_poses.h"
#include "room2/room2_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;
using room2_poses::kFacingDoor;

// Heights of blocks 0 to 4: risen into the bridge, sunk deep, and stepped into the stairs.
constexpr float kBridgeY = -8;
// Each block sinks a little deeper than the one before, from -16.05 for block 0 to -16.8 for block
// 4.
constexpr float kDeepY[5] = {-16.05f, -16.25f, -16.45f, -16.6f, -16.8f};
// The stairs climb with the block number, from -11 at block 0 to -8.4 at block 4.
constexpr float kStairsY[5] = {-11, -9.9f, -9.4f, -8.9f, -8.4f};
constexpr float kWaterDownY = -7.9f;

}  // namespace

void StoneBlocks::Declare(Declarations& d) {
  d.Refs("stoneBlock", stoneBlock);
  d.Ref("water", water);
  d.Refs("candle", candle);
  d.Ref("fx_powa_obj", fx_powa_obj);
}

// Puts the blocks, the water and the candles where the saved flags say, with no animation. These
// poses must match the ends of the choreographies below, or the pool would jump after a reload.
void StoneBlocks::Start() {
  const SaveData& s = save();
  // The effect object may carry no particles; the pointer is then null and PlayPowa skips them.
  fx_powa_ps = fx_powa_obj->particles ? &*fx_powa_obj->particles : nullptr;
  // A save made at the true door comes after the descent, whose last step puts the candles out.
  if (s.loadPosName == PlaceName(Place::TrueDoor)) {
    for (GameObject* c : candle) c->SetActive(false);
  }
  const bool tabletInDoor = s.itemSekiban_full == kUsed;
  for (int i = 0; i < 5; ++i) {
    // The lowered lever wins over everything and gives the deep heights. Without it, the tablet in
    // the door gives the stairs, then the bridge flag gives the bridge, and with none of them the
    // blocks lie deep. With both lever and bridge set, for example, block 2 goes to -16.45, not
    // -8.
    if (!s.flag_blockDownLever && !tabletInDoor && s.flag_bridge) {
      blockPosYValue[i] = kBridgeY;
    } else if (s.flag_blockDownLever || !tabletInDoor) {
      blockPosYValue[i] = kDeepY[i];
    } else {
      blockPosYValue[i] = kStairsY[i];
    }
  }
  if (tabletInDoor) water->transform.position.y = kWaterDownY;
  for (int i = 0; i < 5; ++i) {
    // Only the height is replaced; x and z stay as the scene placed them, and blockPos keeps the
    // position from before the change.
    blockPos[i] = stoneBlock[i]->transform.position;
    stoneBlock[i]->transform.position = {blockPos[i].x, blockPosYValue[i], blockPos[i].z};
  }
}

void StoneBlocks::PlayPowa() {
  fx_powa_obj->SetActive(true);
  if (fx_powa_ps) fx_powa_ps->Play();
  PlaySound(event_powa);
}

// The blocks start 0.6 seconds apart from 1.8 on, so block 4 starts at 4.2, takes 2.0 and arrives
// at 6.2, the moment handed to EndBlocksMoveAt. Changing the count, the gap or the length means
// changing that time too. Input is given back at the end but not paused here.
void StoneBlocks::RiseIntoBridge() {
  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_
      .InsertCallback(0.8,
                      [this] {
                        view().lastAngle = {10, 332, 0};
                        view().MoveCameraPosition(Place::Default);
                      })
      .Insert(1.8, RotateTo(tweens, camera, kFacingDoor, 0.8));
  for (int i = 0; i < 5; ++i) {
    blocksTween_.Insert(1.8 + 0.6 * i, MoveYTo(tweens, *stoneBlock[i], kBridgeY, 2.0));
  }
  EndBlocksMoveAt(6.2);
}

// The blocks' moves end by giving the player the view and the touches back.
void StoneBlocks::EndBlocksMoveAt(double seconds) {
  // Adds to the sequence already in blocksTween_, so it must be called after the moves have been
  // inserted.
  blocksTween_
      .InsertCallback(seconds,
                      [this] {
                        view().rangeOfMotion = "full";
                        game().ReturnEventSystems();
                      })
      .Link(&host());
}

void StoneBlocks::SinkUnderPlayer() {
  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_.Insert(1.0, MoveTo(tweens, camera, {-3.6f, -1.623f, 0}, 0.6))
      .Insert(1.0, RotateTo(tweens, camera, {-20, 270, 0}, 0.6));
  for (int i = 4; i >= 1; --i) {
    blocksTween_.Insert(2.2 + 0.6 * (4 - i),
                        MoveYTo(tweens, *stoneBlock[i], kDeepY[i], 5.0).SetEase(Ease::Linear));
  }
  blocksTween_.Insert(4.6, MoveTo(tweens, camera, {-3.6f, -1.7f, 0}, 0.6).SetEase(Ease::OutElastic))
      .Insert(4.8, MoveYTo(tweens, camera, -6.1f, 4.0).SetEase(Ease::Linear))
      .Insert(4.8, RotateTo(tweens, camera, {6, 270, 0}, 4.0))
      .Insert(4.8, MoveYTo(tweens, *stoneBlock[0], kDeepY[0], 4.0).SetEase(Ease::Linear))
      .Insert(9.0, MoveYTo(tweens, camera, -6.2f, 0.6).SetEase(Ease::OutElastic))
      .Insert(10.0, MoveTo(tweens, camera, {-5.5f, -6.2f, 0}, 1.0))
      .Insert(10.0, RotateTo(tweens, camera, kFacingDoor, 1.0))
      .InsertCallback(11.0,
                      [this] {
                        for (GameObject* c : candle) c->SetActive(false);
                        view().rangeOfMotion = "full";
                        game().ReturnEventSystems();
                      })
      .Link(&host());
}

// Started by room2_doorDials once the tablet has slid home. The blocks go from 4 down to 0, the
// last arriving at 7.4 + 2.4 + 2.0 = 11.8 seconds, but the water sinks from 7.4 to 13.4, so the
// end is set by the water.
void StoneBlocks::MoveDownStoneBlock() {
  view().lastAngle = kFacingDoor;
  game().ShowAccentEffects("key");
  game().PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_
      .InsertCallback(0.8,
                      [this] {
                        PlayPowa();
                        view().MoveCameraPosition(Place::DefaultDoorFront);
                      })
      .Insert(5.8, RotateTo(tweens, camera, {30, 90, 0}, 1.0))
      .Insert(7.4, MoveYTo(tweens, *water, kWaterDownY, 6.0).SetEase(Ease::Linear));
  for (int i = 4; i >= 0; --i) {
    blocksTween_.Insert(7.4 + 0.6 * (4 - i), MoveYTo(tweens, *stoneBlock[i], kStairsY[i], 2.0));
  }
  EndBlocksMoveAt(13.4);
}

void StoneBlocks::OnClickWaterSymbols() {
  // Once flagShion is set the close-up is no longer offered, and a tap at the door front gets the
  // message as it does elsewhere.
  if (At() == Place::DoorFront && !save().flagShion) {
    view().MoveCameraPosition(Place::BlockZoom);
    return;
  }
  game().DisplayMessage("水の中に模様が見える", "Symbols shimmer under the water.");
}

}  // namespace paw
