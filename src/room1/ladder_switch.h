// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller.h"
#include "platform/tween.h"
#include "room1/solutions.h"
#include "save/save_words.h"

namespace paw {

class GameManager;
class MainCtrl;
struct SaveData;

// Words of `itemPlate`: not found, carried dirty, carried clean, lying dirty in the hollow,
// lying clean in the hollow.
inline constexpr ItemState kPlateNotFound = ItemState::kNone;
inline constexpr ItemState kPlateDirt = ItemState::kDirt;
inline constexpr ItemState kPlateClean = ItemState::kGet;
inline constexpr ItemState kPlatePut = ItemState::kPut;
inline constexpr ItemState kPlateUsed = ItemState::kUsed;

// The ladder lock: the potted plant hiding the plate, the hollow the plate goes into, the
// five paw buttons with their six lamps, and the ladder that comes down once they agree.
class LadderSwitch : public Controller {
 public:
  // The paws pressed in this order open the lock (with the clean plate in the hollow).
  static constexpr std::string_view kOpeningOrder = room1_solutions::kPawOrder;

  void Declare(Declarations& d) override;
  void Start() override;

  void LadderPointerClick(const std::string& btnName);
  void OnClickPlant();
  void OnClickPlate_plant();
  void OnClickPawPlate();
  // `btnNum` is the digit the button carries, as the scene binds it.
  void PointerDownPawBtn(int btnNum);
  void PointerUpDialPawBtn(int btnNum);
  void LadderPosition(bool isDown);
  void ReturnPlant();

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* cam = nullptr;
  std::vector<GameObject*> pawBtn;
  std::vector<GameObject*> ladderLamp;
  GameObject* ladder1 = nullptr;
  GameObject* ladder2 = nullptr;
  GameObject* plateRender = nullptr;
  GameObject* plate_ladder = nullptr;
  GameObject* plant = nullptr;
  // The digit each paw button carries, in `pawBtn` order.
  std::vector<int> pawDigits{2, 3, 5, 8, 9};
  std::string pawsOrder;
  bool pickUpPlant = false;

 private:
  enum class Lamp { Off, Lit, Fail };

  SaveData& save() const;
  // The index in `pawBtn` of the button carrying `digit`, or -1.
  int PawIndex(int digit) const;
  bool PawsAnswer() const;
  void SetLamp(size_t index, Lamp lamp);
  void SetLamps(Lamp lamp);
  void RetractPaws();
  void PutPlate();
  void OpenLock();
  void FailFlash();

  Tween plateTween;
  Tween lampTween;
  Tween openTween;
  Tween plantTween;
  std::array<Tween, 5> pawTween;
};

}  // namespace paw
