// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/room2.h"

#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "shell/game_manager.h"

namespace paw {

// Joins room 2's seven parts to the scene and to each other. Declare binds the shared managers,
// the parts' own references and the named handlers; Start then lets each part set itself up. The
// parts reach the managers through this object's three pointers, so these must be filled before
// Start or a handler runs. Frame updates serve the door switch alone and run only while it is
// being timed.
void room2::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl_room2", mainCtrl_room2);
  d.Ref("touchManager", touchManager);
  boxes.Declare(d);
  tabletSeat.Declare(d);
  puzzleLock.Declare(d);
  stoneBlocks.Declare(d);
  bridge.Declare(d);
  blockDownLever.Declare(d);
  trueDoor.Declare(d);

  d.Handler("OnClickBoxCover", std::function<void(int)>([this](int n) { OnClickBoxCover(n); }));
  d.Handler("OnClickBlocks", [this] { OnClickBlocks(); });
  d.Handler("OnClickBox3Screw", [this] { OnClickBox3Screw(); });
  d.Handler("OnClickParts", [this] { OnClickParts(); });
  d.Handler("OnClickRemoveParts", [this] { OnClickRemoveParts(); });
  d.Handler("PointerDownPuzzle", std::function<void(int)>([this](int n) { PointerDownPuzzle(n); }));
  d.Handler("PointerUpPuzzle", std::function<void(int)>([this](int n) { PointerUpPuzzle(n); }));
  d.Handler("PointerDownLever", [this] { PointerDownLever(); });
  d.Handler("PointerUpLever", [this] { PointerUpLever(); });
  d.Handler("PointerDownBlockDown", [this] { PointerDownBlockDown(); });
  d.Handler("PointerUpBlockDown", [this] { PointerUpBlockDown(); });
  d.Handler("PointerDownDoorSwitch", [this] { PointerDownDoorSwitch(); });
  d.Handler("PointerUpDoorSwitch", [this] { PointerUpDoorSwitch(); });
  d.Handler("OnClickHach", [this] { OnClickHach(); });
  d.Handler("OnClickWaterSymbols", [this] { OnClickWaterSymbols(); });
  d.Handler("OnClickTrueDoor", [this] { OnClickTrueDoor(); });
  d.Handler("MoveDownStoneBlock", [this] { MoveDownStoneBlock(); });
}

void room2::Start() {
  stoneBlocks.Start();
  puzzleLock.Start();
  tabletSeat.Start();
  boxes.Start();
  // Bridge and BlockDownLever put back only their levers here; neither calls on StoneBlocks at
  // start.
  bridge.Start();
  blockDownLever.Start();
  trueDoor.Start();
}

void room2::PointerDownDoorSwitch() {
  trueDoor.PointerDownDoorSwitch();
  // The switch counts the time it is held frame by frame.
  if (trueDoor.startTimer) SetProcess(true);
}

void room2::Update() {
  // The first frame that finds the timer off stops further updates, so whatever ends the hold only
  // has to clear startTimer. The next press that sets it turns them on again.
  if (!trueDoor.startTimer) {
    SetProcess(false);
    return;
  }
  trueDoor.Update();
}

void room2::OnClickHach() {
  // A drag across the hatch turns the view and is not meant as a click, so it brings no message.
  if (mainCtrl_room2->isDragging) return;
  gameManager->DisplayMessage("もう戻る事はできない", "You can't go back.");
}

}  // namespace paw
