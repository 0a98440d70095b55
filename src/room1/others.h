#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

class GameManager;
class MainCtrl;
struct SaveData;

// Words of `flagWindow`: handle missing (window open), open, closed.
inline constexpr std::string_view kWindowNoHandle = "";
inline constexpr std::string_view kWindowOpen = "open";
inline constexpr std::string_view kWindowClose = "close";
// Words of `flagPetFoodStand`: bones set so far, then the unlocked drawer shut or open.
inline constexpr std::string_view kStandEmpty = "";
inline constexpr std::string_view kStandSet1 = "set1";
inline constexpr std::string_view kStandSet2 = "set2";
inline constexpr std::string_view kStandClose = "close";
inline constexpr std::string_view kStandOpen = "open";
// Words of `itemStick1` (`itemStick2` shares the first three): fixed, oiled, taken, joined,
// hooked.
inline constexpr std::string_view kStickFixed = "";
inline constexpr std::string_view kStickOiled = "set";
inline constexpr std::string_view kStickTaken = "get";
inline constexpr std::string_view kStickLong = "long";
inline constexpr std::string_view kStickHook = "hook";
// Words of `itemKey`: under the bed, pushed out.
inline constexpr std::string_view kKeyUnderBed = "";
inline constexpr std::string_view kKeyPushed = "set";
// Words of `itemWatergun` this controller reads: filled, spent on the wall.
inline constexpr std::string_view kWatergunFilled = "water";
inline constexpr std::string_view kWatergunUsed = "used";

// Room 1's smaller things: the window and its handle, the loose baseboard, the dirty loft
// wall, the pet-food drawer with its bone slots, the cushion, the key under the bed and the
// coat rack with its sticks and ribbon.
class Others : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void OnClickHandle();
  void OnClickBaseboard();
  void OnClickBaseboardWater();
  void OnClickDirtyWall();
  void OnClickPetFoodDrawer();
  void OnClickCushion(const std::string& name);
  void OnClickBone_cushion();
  void OnClickKey();
  void OnClickStick(const std::string& itemName);
  void OnClickHook();

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  GameObject* handle = nullptr;
  GameObject* socketPanel = nullptr;
  std::vector<GameObject*> window;
  GameObject* sunLight = nullptr;
  GameObject* baseboard = nullptr;
  GameObject* wallDirt = nullptr;
  GameObject* wallDirtSprite = nullptr;
  GameObject* wallText = nullptr;
  GameObject* wallWatergun = nullptr;
  GameObject* watergunParticle = nullptr;
  GameObject* baseboardWater = nullptr;
  GameObject* heart = nullptr;
  GameObject* petFoodDrawer = nullptr;
  // What lies in the pet-food drawer: it slides with the drawer and is reached only while the
  // drawer stands open.
  std::vector<GameObject*> petFoodDrawerContents;
  std::vector<GameObject*> bonePiece;
  GameObject* cushion = nullptr;
  GameObject* cushionSeam = nullptr;
  GameObject* bone2 = nullptr;
  bool cushionReverse = false;
  GameObject* stick1 = nullptr;
  GameObject* stick2 = nullptr;
  GameObject* hat_ribbon = nullptr;
  GameObject* stickLongStage = nullptr;
  GameObject* keyStage = nullptr;

 private:
  // The pet-food drawer and its contents to local x over `duration`.
  Tween SlideStandDrawer(float x, double duration);
  void PlaceStandDrawer(float x);
  std::vector<float> contentOffset;
  SaveData& save() const;
  const std::string& at() const;
  void TouchIcon(const std::string& name);
  // Runs `sequence` with input held under `owner` until it ends (or is stopped).
  void Held(Tween& slot, Tween sequence, std::string_view owner);
  void StopHeld(Tween& slot, std::string_view owner);
  void TurnHandle(bool closing);
  void WashWall();
  void SetBone();
  void CoatRackStick(GameObject* stick, std::string& word, const std::string& itemName,
                     Vec3 restAngles, const char* refusalJp, const char* refusalEn);
  void JoinSticks();

  Tween handleTween;
  Tween baseboardTween;
  Tween wallTween;
  Tween drawerTween;
  Tween cushionTween;
  Tween keyTween;
  Tween stickTween;
  Tween ribbonTween;
};

}  // namespace paw
