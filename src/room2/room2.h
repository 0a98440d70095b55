// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "room2/block_down_lever.h"
#include "room2/boxes.h"
#include "room2/bridge.h"
#include "room2/puzzle_lock.h"
#include "room2/stone_blocks.h"
#include "room2/tablet_seat.h"
#include "room2/true_door.h"

namespace paw {

class GameManager;
class MainCtrl_room2;
class TouchManager;

// Room 2's devices as the scene binds them: the four boxes and their lids, the tablet pieces
// laid on box 3 and its screw, the puzzle lock of box 2, the bridge lever, the stone blocks
// and the water, the block-down lever, the true door with its rhythm switch, and the hatch
// behind the player. Each device is a part of its own; the handlers hand the tap on.
class room2 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  void OnClickBoxCover(int num) { boxes.OnClickBoxCover(num); }
  void OnClickBlocks() { tabletSeat.OnClickBlocks(); }
  void OnClickBox3Screw() { tabletSeat.OnClickBox3Screw(); }
  void OnClickParts() { puzzleLock.OnClickParts(); }
  void OnClickRemoveParts() { puzzleLock.OnClickRemoveParts(); }
  void PointerDownPuzzle(int num) { puzzleLock.PointerDownPuzzle(num); }
  void PointerUpPuzzle(int num) { puzzleLock.PointerUpPuzzle(num); }
  void PointerDownLever() { bridge.PointerDownLever(); }
  void PointerUpLever() { bridge.PointerUpLever(); }
  void PointerDownBlockDown() { blockDownLever.PointerDownBlockDown(); }
  void PointerUpBlockDown() { blockDownLever.PointerUpBlockDown(); }
  void PointerDownDoorSwitch();
  void PointerUpDoorSwitch() { trueDoor.PointerUpDoorSwitch(); }
  void OnClickHach();
  // Seen from the main floor, the water's glyphs, the lever and the door below only tell
  // what they are; the glyphs are studied from the door front.
  void OnClickWaterSymbols() { stoneBlocks.OnClickWaterSymbols(); }
  void OnClickTrueDoor() { trueDoor.OnClickTrueDoor(); }
  // The joined tablet sits in the exit door: the water goes down, the blocks become stairs.
  void MoveDownStoneBlock() { stoneBlocks.MoveDownStoneBlock(); }

  GameManager* gameManager = nullptr;
  MainCtrl_room2* mainCtrl_room2 = nullptr;
  TouchManager* touchManager = nullptr;

  Boxes boxes{*this};
  TabletSeat tabletSeat{*this, boxes};
  PuzzleLock puzzleLock{*this, boxes};
  StoneBlocks stoneBlocks{*this};
  Bridge bridge{*this, stoneBlocks};
  BlockDownLever blockDownLever{*this, stoneBlocks};
  TrueDoor trueDoor{*this, stoneBlocks};
};

}  // namespace paw
