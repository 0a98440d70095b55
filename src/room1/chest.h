// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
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

// State words of the drawers (`flagChest1`, `flagChest2`).
inline constexpr DoorState kChestLock = DoorState::kLock;
inline constexpr DoorState kChestClose = DoorState::kClose;
inline constexpr DoorState kChestOpen = DoorState::kOpen;
// Suffix of a `bookStatus` entry while that book is pulled out.
inline constexpr std::string_view kBookPulled = "pull";

// The low chest: drawer 1 locked by a key, drawer 2 by five sliding book dials and their
// return button, and a row of five books on top that can be pulled out and swapped once the
// missing one is back.
class Chest : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  // Books "book0" to "book4" act at "books"; drawers "drawer1", "drawer2" at "chest".
  void ChestPointerClick(const std::string& btnName);
  void PointerDownDial(int btnNum);
  void PointerUpDial(int btnNum);
  void PointerDownDialReturn();
  void PointerUpDialReturn();

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  TouchManager* touchManager = nullptr;
  GameObject* chestDrawer1 = nullptr;
  GameObject* chestDrawer2 = nullptr;
  GameObject* key = nullptr;
  std::vector<GameObject*> book;
  GameObject* book2Mesh = nullptr;
  std::vector<GameObject*> dials;
  GameObject* dialReturn = nullptr;
  GameObject* bookDialCol = nullptr;
  // What lies in each drawer: it slides with the drawer and can be reached only while the
  // drawer stands open (a shut drawer hides it from sight and from touch alike).
  std::vector<GameObject*> drawer1Contents;
  std::vector<GameObject*> drawer2Contents;

  bool isPulling = false;
  int beforeMove = 0;
  int afterMove = 0;
  Vec3 currentPos{0, 0, 0};
  Vec3 newPos{0, 0, 0};

 private:
  void PullBooks(int bookNum);
  void ChangeBookPos();
  void SetBookStatus();
  void ResetDials();

  void ClickDrawer1();
  void ClickDrawer2();
  // Slides a drawer and what lies in it to local z over 0.6 s; the rattle of a locked one.
  void SlideDrawer(int index, float z);
  void RattleDrawer(int index);
  // A drawer's tween to `z` with its contents joined, keeping their depth in it.
  Tween MoveDrawer(int index, float z, double duration);
  void PlaceDrawer(int index, float z);
  void EnableContents(int index, bool enabled);
  std::vector<GameObject*>& Contents(int index);
  void EnableBookDials(bool enabled);
  Place Location() const;

  // Local x of slots 0 to 4, read from the books as the scene places them.
  std::array<float, 5> slotX{};
  // Each content's local z less its shut drawer's, read from the scene.
  std::array<std::vector<float>, 2> contentDepth;
  std::array<Tween, 2> drawerTween;
  Tween keyTween;
  Tween bookTween;
  std::array<Tween, room1_solutions::kBookDials.size()> dialTween;
  Tween returnTween;
};

}  // namespace paw
