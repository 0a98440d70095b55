#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class GameManager;
class MainCtrl_room2;
class TouchManager;
struct SaveData;

// Room 2's devices: the four boxes and their lids, the tablet pieces laid on box 3 and its
// screw, the puzzle lock of box 2, the bridge lever, the stone blocks and the water, the
// block-down lever, the true door with its rhythm switch, and the hatch behind the player.
class room2 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  void OnClickBoxCover(int num);
  void OnClickBlocks();
  void OnClickBox3Screw();
  void OnClickParts();
  void OnClickRemoveParts();
  void PointerDownPuzzle(int num);
  void PointerUpPuzzle(int num);
  void PointerDownLever();
  void PointerUpLever();
  void PointerDownBlockDown();
  void PointerUpBlockDown();
  void PointerDownDoorSwitch();
  void PointerUpDoorSwitch();
  void OnClickHach();
  // Seen from the main floor, the water's glyphs, the lever and the door below only tell
  // what they are; the glyphs are studied from the door front.
  void OnClickWaterSymbols();
  void OnClickTrueDoor();
  // The joined tablet sits in the exit door: the water goes down, the blocks become stairs.
  void MoveDownStoneBlock();

  GameManager* gameManager = nullptr;
  MainCtrl_room2* mainCtrl_room2 = nullptr;
  TouchManager* touchManager = nullptr;
  std::vector<GameObject*> boxCover;
  // What lies in each box: touchable only while its lid is open (walls are no tap targets).
  std::array<std::vector<GameObject*>, 4> boxContents;
  std::vector<GameObject*> sekiban;
  GameObject* box3_screw = nullptr;
  GameObject* puzzle_box2 = nullptr;
  GameObject* puzzle_removeBtn = nullptr;
  std::vector<GameObject*> puzzleBtn;
  GameObject* box3Lever = nullptr;
  std::vector<GameObject*> stoneBlock;
  std::array<Vec3, 5> blockPos{};
  std::array<float, 5> blockPosYValue{};
  GameObject* water = nullptr;
  GameObject* blockDownLever = nullptr;
  std::vector<GameObject*> candle;
  GameObject* fx_powa_obj = nullptr;
  GameObject* trueDoorSwitch = nullptr;
  // Sprites of a lamp: off, lit.
  std::array<std::string, 2> doorTrueLamp{"trueDoorLamp_off", "trueDoorLamp_on"};
  std::vector<GameObject*> doorTrueLampSR;
  std::array<bool, 8> lightUpLamp{};
  GameObject* fx_charge = nullptr;
  GameObject* fx_kirakira_obj = nullptr;
  GameObject* door_true = nullptr;
  GameObject* doorLight1 = nullptr;
  GameObject* doorLight2 = nullptr;
  GameObject* doorLight_camera = nullptr;
  GameObject* doorLight_camera_SR = nullptr;
  GameObject* fx_light = nullptr;

  // The true-door switch: held now, for how long, and the rhythm entered so far.
  bool startTimer = false;
  double pointerDownTime = 0;
  std::string lightInOrder;

 private:
  SaveData& save();
  void SaveRecord();
  const std::string& At() const;
  void Hold(const char* owner);
  void Release(const char* owner);

  void PutSekibanAnim(int num);
  void UnlockBox3Anim();
  void ChangeLampSprite(int srNum);
  void ResetLampSprite();
  void OpenDoor();
  void StopSwitchTimer();
  void EnableContents(int box);
  void ShowBoxUnlocked(int num, const char* viewpoint);
  void SpringLid(int num);

  ParticleEffect* fx_powa_ps = nullptr;
  // One choreography each; killed before it restarts.
  std::array<Tween, 4> lidTween_;
  std::array<Tween, 3> puzzleBtnTween_;
  Tween sekibanTween_;
  Tween screwTween_;
  Tween puzzleTween_;
  Tween unlockTween_;
  Tween leverTween_;
  Tween blocksTween_;
  Tween blockDownLeverTween_;
  Tween switchTween_;
  Tween doorTween_;
  // The press frame is not part of the time held: the timer counts from the next frame.
  long pressFrame_ = -1;
};

}  // namespace paw
