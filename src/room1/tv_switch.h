// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "navigation/place.h"
#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "room1/solutions.h"
#include "save/save_words.h"

namespace paw {

class GameManager;
class MainCtrl;
class TouchManager;
struct SaveData;

// The state words of the record members the TV shelf reads and writes.
namespace tv_words {
// flagTVLever
inline constexpr TVLever kLeverDown = TVLever::kDown;
inline constexpr TVLever kLeverMiddle = TVLever::kMiddle;
inline constexpr TVLever kLeverUp = TVLever::kUp;
// flagTVShelfLock (kLock while locked)
inline constexpr TVShelfLock kShelfClose = TVShelfLock::kClose;
inline constexpr TVShelfLock kShelfOpen = TVShelfLock::kOpen;
// itemDriver
inline constexpr ItemState kDriverLeft = ItemState::kUseL;
inline constexpr ItemState kDriverRight = ItemState::kUseR;
inline constexpr ItemState kDriverUsed = ItemState::kUsed;
// flagTVDisk (kOff while the TV is off)
inline constexpr TVDisk kDiskOpen = TVDisk::kOpen;
inline constexpr TVDisk kDiskPlay = TVDisk::kPlay;
}  // namespace tv_words

// Room 1's TV cabinet and the lever beside it: the sixteen-button lock of the sliding doors,
// the screwed-on lever cover, the lever that lifts the TV, and the TV with its remote, disk
// tray and picture.
class TVSwitch : public Controller {
 public:
  // The buttons that open the doors; every other button must be out.
  static constexpr std::array<int, 4> kSolution = room1_solutions::kShelfButtons;

  void Declare(Declarations& d) override;
  void Start() override;

  void OnClickTV();
  void OnClickDisk();
  void PointerDownTVShelfBtn(int btnNum);
  void PointerUpTVShelfBtn(int btnNum);
  void OnClickTVDoor();
  void OnClickLeverCover();
  void PointerDownLever();
  void PointerUpLever();
  void OnClickScrew(const std::string& name);

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  TouchManager* touchManager = nullptr;
  GameObject* cam = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* screw1 = nullptr;
  GameObject* screw2 = nullptr;
  GameObject* leverCover = nullptr;
  GameObject* lever = nullptr;
  GameObject* tv = nullptr;
  GameObject* ribbon = nullptr;
  std::vector<GameObject*> tvDoorBtn;
  GameObject* tvDoorL = nullptr;
  GameObject* tvDoorR = nullptr;
  GameObject* tvDiskTray = nullptr;
  GameObject* tvDisk = nullptr;
  GameObject* tvLamp = nullptr;
  GameObject* tvDisplay = nullptr;
  GameObject* tv_on = nullptr;
  // The bone lying on the floor under the fallen cover, uncovered when the cover is flipped.
  GameObject* coverBone = nullptr;
  // What lies behind the sliding doors: reached only while they stand open.
  std::vector<GameObject*> shelfContents;

 private:
  void ChangeTVShelfBtns();
  bool Solved() const;
  void SolvedButtons();
  // The camera shows the TV rising or sinking to `height`, then look-around resumes there.
  void PlayTVCutscene(Tween& sequence, double at, float height, bool ribbonCase);
  void SetTarget(GameObject* target, bool enabled);
  void SetTVHeight(float y);
  void SetLeverHeight(float y);

  SaveData& save() const;
  Place at() const;

  // One run per choreography: the lever and the TV, the cover, the screws, the buttons, the
  // doors, and the remote or disk sequence.
  Tween leverTween_;
  Tween coverTween_;
  Tween screwTween_[2];
  std::array<Tween, 16> btnTween_;
  Tween doorTween_;
  Tween diskTween_;
};

}  // namespace paw
