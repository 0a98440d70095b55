// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class GameManager;
class ViewpointCamera;
struct SaveData;

// What both rooms' inventories share: the item bar kept in step with the record, the tap
// rule on a button, the pick-up presentation, removal on use, and the zoom view in which
// the item's model is drawn large by its own camera and turned under the finger. Each room
// adds its catalogue and the puzzles it operates inside the zoom view.
class ItemManagerBase : public Controller {
 public:
  // Binds the shared references and the handler "SelectedItems" (string). `cameraRef` is
  // the scene's name for the room's camera controller.
  void DeclareShared(Declarations& d, const std::string& cameraRef);
  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(StateReport& report) const override;

  // Applies the catalogue row of the item for its current state word.
  virtual void ChangeItemPos(const std::string& itemName) = 0;

  void ChangeItemNameText(const std::string& jp, const std::string& en);
  void ChangeTargetObject();
  void ZoomItemsView(bool isShow);
  void ChangeTargetItemBtn(const std::string& btnName);
  void ShowItemBtn(const std::string& name);
  void selectItemAction(const std::string& itemName, bool isShow);
  void SelectedItems(const std::string& itemName);
  void GetItemActions(bool isShowZoomView);
  void UsedItemActions();

  // Whether the zoom view is open (its overlay root active).
  bool ZoomViewOpen() const;

  GameManager* gameManager = nullptr;
  ViewpointCamera* camera = nullptr;

  GameObject* zoomItemsBack = nullptr;
  GameObject* btnBack = nullptr;
  GameObject* zoomItemNameText = nullptr;
  GameObject* selectImage = nullptr;
  GameObject* selectImageAlpha = nullptr;
  GameObject* kirakiraEF = nullptr;
  GameObject* waveEF = nullptr;
  GameObject* waveImage = nullptr;
  // The parent of the item buttons (the bar's row).
  GameObject* itemBar = nullptr;
  // The zoom camera's dark backdrop: drawn behind the zoomed model, it stops taps on the room.
  GameObject* zoomBackdrop = nullptr;

  bool hideBtnBack = false;
  std::string currentZoomItem;
  GameObject* zoomTargetObject = nullptr;
  Tween bgFadeTween;
  Vec3 lastMousePosition{0, 0, 0};
  Vec3 touchStartPos{0, 0, 0};
  Vec3 touchEndPos{0, 0, 0};
  float directionX = 0;
  float directionY = 0;
  float newAngleValu_x = 0;
  float newAngleValu_y = 0;
  bool isDragging = false;
  bool isNotUI = false;
  GameObject* targetItemBtn = nullptr;
  Tween selectItemTween;
  std::string showItemBtnName;
  bool isShowGetItem = false;

  // Drag tuning.
  static constexpr int kZoomLayer = 10;
  static constexpr int kZoomSurfaceLayer = 9;
  static constexpr float kBackdropAlpha = 0.8f;

 protected:
  // One catalogue entry as the zoom view needs it: the model and its displayed name.
  struct ZoomEntry {
    GameObject* model = nullptr;
    std::string jp;
    std::string en;
    bool keepName = false;  // a state without a name leaves the text as it was
  };
  virtual ZoomEntry ZoomEntryFor(const std::string& itemName) = 0;
  // Item names in scene-start order.
  virtual const std::vector<std::string>& ItemNames() const = 0;
  // Tap rule step for a selected item while another is zoomed: leaves a puzzle pose first.
  virtual void LeavePuzzlePose() {}
  // Closing the zoom view: true when a puzzle pose was left instead.
  virtual bool ClosePuzzlePose() { return false; }
  // Whether dragging may turn the zoomed model now.
  virtual bool DragTurns() const { return true; }

  SaveData& save();
  void SaveRecord();
  bool KnowsItem(const std::string& itemName) const;
  GameObject* ButtonOf(const std::string& itemName) const;
  // Button on/off as the catalogue means it: on waits for a running pick-up presentation.
  void SetButton(const std::string& itemName, bool on);
  // The model moved into the zoom view: layer 10, hidden, zoom pose.
  static void ToZoomPose(GameObject* model, Vec3 angles, float scale);
  static void SetLayerDeep(GameObject* model, int layer);
  static void Place(GameObject* model, bool shown, Vec3 position, Vec3 angles);
  static void Show(GameObject* model, bool shown);
  // The picture of a button's image child ("itemBtnImg_<name>").
  void SetButtonPicture(const std::string& itemName, const std::string& sprite);

 private:
  void DragStep();
  void OnRotateZoomObject(Vec3 position);
  void FadeBackdrop(float alpha);

  Tween popTween_;
  Tween waveTween_;
  Tween showTween_;
  // Stands in for the record in a scene without a game manager.
  static SaveData& ScratchRecord();
};

}  // namespace paw
