// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "navigation/place.h"
#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "save/save_words.h"

namespace paw {

class GameManager;
class MainCtrl;
class TouchManager;
struct SaveData;

// The state words of the record members the sink reads and writes.
namespace sink_words {
inline constexpr ItemState kGet = ItemState::kGet;    // any item: in the inventory
inline constexpr ItemState kUsed = ItemState::kUsed;  // any item: spent
// flagSinkDoor
inline constexpr DoorState kDoorLock = DoorState::kLock;
inline constexpr DoorState kDoorClose = DoorState::kClose;
inline constexpr DoorState kDoorOpen = DoorState::kOpen;
inline constexpr ItemState kKnobSet = ItemState::kSet;        // itemKnob: freed by the turn-catch
inline constexpr ItemState kClaySink = ItemState::kSink;      // itemClay: lying in the basin
inline constexpr ItemState kTankBroken = ItemState::kBroken;  // itemTank
inline constexpr ItemState kWater =
    ItemState::kWater;  // itemTank filled, itemWatergun loaded, itemPlate washed
inline constexpr ItemState kPlateDirt = ItemState::kDirt;  // itemPlate
}  // namespace sink_words

// Room 1's wash-basin cabinet: the two shut-off valves, the faucet handle, the plug lever,
// the basin that fills and drains, the steam, the two-leaf door with its knob, and the clay
// that softens in hot water around the winding key. The basin also fills the tank and
// washes the plate.
class Sink : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void PointerClickValves(int valveNum);
  void SinkPointerClick(const std::string& btnName);
  void WaterPointerClick();

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  TouchManager* touchManager = nullptr;
  GameObject* sinkHandle = nullptr;
  GameObject* water1 = nullptr;
  GameObject* water2 = nullptr;
  GameObject* water3 = nullptr;
  GameObject* bubbles = nullptr;
  GameObject* bubblesObject = nullptr;
  GameObject* sinkDoorLeft = nullptr;
  GameObject* sinkDoorRight = nullptr;
  std::vector<GameObject*> valve;
  GameObject* valveRedRender = nullptr;
  GameObject* sinkDoorKnob = nullptr;
  GameObject* sinkDoorKnobKey = nullptr;
  GameObject* sinkLever = nullptr;
  GameObject* clay = nullptr;
  GameObject* nejimaki = nullptr;
  GameObject* steam = nullptr;
  GameObject* audioSource = nullptr;
  Tween clayTween;
  Tween waterTween;

 private:
  void RotateValve(int valveNum);
  void ChangeRunningWater(bool running);
  void FillSinkWater(bool fill);
  void SoftenClay();
  void ClickHandle();
  void ClickLever();
  void ClickDoor();
  void ClickKnob();
  void FitValve();
  void DropClay();
  void WashPlate();

  SaveData& save() const;
  Place at() const;
  void Save();
  void PlaySteam(bool on);
  void PlayBubbles(bool on);
  // The knob on the door is drawn while it has not been taken.
  void ShowKnob();

  // The handle and water start/stop choreography; the valve fit and the door and knob moves
  // are their own runs so that none cuts another short.
  Tween flowTween_;
  Tween valveTween_[2];
  Tween doorTween_;
  Tween knobTween_;
  Tween leverTween_;
};

}  // namespace paw
