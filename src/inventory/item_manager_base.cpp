// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/item_manager_base.h"

#include <algorithm>
#include <cmath>

#include "navigation/viewpoint_camera.h"
#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/gesture.h"
#include "platform/object_ref.h"
#include "platform/object_tweens.h"
#include "platform/state_report.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Bar layout: rows of nine under the room, the first two inside the bar's panel with a small
// margin (the panel's card is inset 14 px in its rect); the third row leaves the back
// button's corner free.
constexpr size_t kPerRow = 9;
// Buttons in a row stand 115 apart, so the nine columns run from x -460 to -460 + 8 * 115 = 460,
// symmetrical about the middle of the bar.
constexpr float kSlotStep = 115;
constexpr float kFirstX = -460;
constexpr float kRowY[3] = {-880, -762, -644};
constexpr size_t kThirdRowFirstColumn = 2;

// Maps a slot number, counted from 0 over the visible buttons, to a place in the bar. Slot 0 gives
// (-460, -880) and slot 9 starts the second row at (-460, -762). The third row has only seven
// columns: slot 18 lands in column 2, at (-230, -644), and slot 24 in column 8.
Vec3 SlotPosition(size_t slot) {
  size_t row = slot / kPerRow, col = slot % kPerRow;
  if (row >= 2) {
    const size_t i = slot - 2 * kPerRow;
    // The row is held at 2 so that kRowY is never read past its end. From slot 25 on the columns
    // wrap, so slot 25 shares its place with slot 18.
    row = 2;
    col = kThirdRowFirstColumn + i % (kPerRow - kThirdRowFirstColumn);
  }
  return {kFirstX + static_cast<float>(col) * kSlotStep, kRowY[row], 0};
}

Vec3 PointerPosition(const Input& input) { return {input.position().x, input.position().y, 0}; }

}  // namespace

// The function's static object is shared by every caller and lives until the program ends. Changes
// made to it are kept in memory only, since SaveRecord does nothing without a game manager.
SaveData& ItemManagerBase::ScratchRecord() {
  static SaveData scratch;
  return scratch;
}

SaveData& ItemManagerBase::save() { return gameManager ? gameManager->saveData : ScratchRecord(); }

void ItemManagerBase::SaveRecord() {
  if (gameManager) gameManager->Save();
}

// The zoom view root, back button, selection frame and item bar are dereferenced without a test in
// the methods below, so they are bound as required. An optional reference must be tested before
// each use.
void ItemManagerBase::DeclareShared(Declarations& d, const std::string& cameraRef) {
  using Need = Declarations::Need;
  d.Ref("gameManager", gameManager, Need::Optional);
  d.Ref(cameraRef, camera, Need::Optional);
  d.Ref("zoomItemsBack", zoomItemsBack);
  d.Ref("btnBack", btnBack);
  d.Ref("zoomItemNameText", zoomItemNameText);
  d.Ref("selectImage", selectImage);
  d.Ref("selectImageAlpha", selectImageAlpha);
  d.Ref("kirakiraEF", kirakiraEF, Need::Optional);
  d.Ref("waveEF", waveEF, Need::Optional);
  d.Ref("waveImage", waveImage, Need::Optional);
  d.Ref("itemBar", itemBar);
  d.Ref("zoomBackdrop", zoomBackdrop, Need::Optional);
  d.Handler("SelectedItems", [this](const std::string& name) { SelectedItems(name); });
}

void ItemManagerBase::Awake() {
  // The camera's back button closes the zoom view first, and look-around pauses under it.
  if (camera) {
    camera->zoomItemsBack = zoomItemsBack;
    // One press of the back button may not close the view: ZoomItemsView(false) leaves an open
    // puzzle pose first and returns with the view still open.
    camera->closeZoomView = WhileAlive(&object(), [this] { ZoomItemsView(false); });
    // The zoom layers are drawn and touched only through the zoom camera.
    if (camera->object().camera) {
      // Clears bits 10 and 9 of the mask and keeps the camera's other layers as they were.
      camera->object().camera->cullingMask &= ~((1u << kZoomLayer) | (1u << kZoomSurfaceLayer));
    }
  }
  // The shared backdrop panel stays transparent to touches: the zoom view blocks the room
  // with its own backdrop, and only while it is open.
  if (gameManager && gameManager->imageBackBlack && gameManager->imageBackBlack->image) {
    gameManager->imageBackBlack->image->raycastTarget = false;
  }
}

// Brings the bar and the models in line with the record by applying every item once. No
// presentation is running yet, so SetButton acts on each button at once.
void ItemManagerBase::Start() {
  zoomItemsBack->SetActive(false);
  if (zoomBackdrop) zoomBackdrop->SetActive(false);
  if (waveImage) waveImage->SetActive(false);
  for (const std::string& name : ItemNames()) ChangeItemPos(name);
  selectImage->SetSiblingIndex(selectImage->parent()->ChildCount() - 1);
  // The selection frame is hidden by its alpha and stays active, because selectItemAction fades it
  // in without activating it.
  if (selectImageAlpha->image) selectImageAlpha->image->color = {1, 1, 1, 0};
  SetProcess(true);
}

void ItemManagerBase::Describe(StateReport& report) const {
  report.currentZoomItem = currentZoomItem;
}

bool ItemManagerBase::ZoomViewOpen() const {
  return zoomItemsBack && zoomItemsBack->activeInHierarchy();
}

bool ItemManagerBase::KnowsItem(const std::string& itemName) const {
  const auto& names = ItemNames();
  return std::find(names.begin(), names.end(), itemName) != names.end();
}

// Gives null for a name outside ItemNames(), and callers take that as an item that has no button.
GameObject* ItemManagerBase::ButtonOf(const std::string& itemName) const {
  return KnowsItem(itemName) ? itemBar->Child("itemBtn_" + itemName) : nullptr;
}

// An unknown name keeps the previous target, so targetItemBtn may belong to an item other than the
// one asked for.
void ItemManagerBase::ChangeTargetItemBtn(const std::string& btnName) {
  if (GameObject* b = ButtonOf(btnName)) targetItemBtn = b;
}

void ItemManagerBase::SetButtonPicture(const std::string& itemName, const std::string& sprite) {
  GameObject* b = ButtonOf(itemName);
  if (!b) return;
  // The picture is the button's "itemBtnImg_..." child (the stick's is itemBtnImg_stick).
  for (const auto& c : b->children()) {
    // rfind with start 0 matches only at the beginning of the name, so the rest of the child's
    // name may differ from the item's.
    if (c->name().rfind("itemBtnImg_", 0) == 0 && c->image) c->image->sprite = sprite;
  }
}

// Switches a button and then lays out the whole bar again. With three buttons showing, removing
// the middle one moves the third from slot 2 (x -230) to slot 1 (x -345).
void ItemManagerBase::SetButton(const std::string& itemName, bool on) {
  GameObject* b = ButtonOf(itemName);
  if (!b) return;
  if (on && isShowGetItem && itemName == showItemBtnName) return;  // the presentation pops it in
  // An unchanged button skips the new layout too. ShowItemBtn relies on this test and switches its
  // button off first, so that the call counts as a change.
  if (b->activeSelf() == on) return;
  b->SetActive(on);
  // Buttons keep their scene order; the bar closes up around a removed one.
  size_t slot = 0;
  for (const auto& child : itemBar->children()) {
    GameObject& c = *child;
    // Only active item buttons use up a slot; the selection frame lives among the same children
    // and must not be counted.
    if (&c == selectImage || !c.activeSelf() || c.name().rfind("itemBtn_", 0) != 0) continue;
    c.transform.position = SlotPosition(slot);
    ++slot;
  }
  // The selected button may have just moved, so the frame is set on its new place.
  if (targetItemBtn && gameManager && !gameManager->selectItem.empty()) {
    selectImage->transform.position = targetItemBtn->transform.position;
  }
}

// The room camera leaves out objects by layer, so the children have to change layer together with
// their root.
void ItemManagerBase::SetLayerDeep(GameObject* model, int layer) {
  if (!model) return;
  model->layer = layer;
  for (const auto& c : model->children()) SetLayerDeep(c.get(), layer);
}

// The model stays hidden here until ChangeTargetObject shows it. As the catalogue row is applied
// again before each zoom, a model turned by dragging starts from these angles the next time.
void ItemManagerBase::ToZoomPose(GameObject* model, Vec3 angles, float scale) {
  if (!model) return;
  SetLayerDeep(model, kZoomLayer);
  model->SetActive(false);
  model->transform.position = {0, 0, 1};
  model->transform.euler = angles;
  model->transform.scale = {scale, scale, scale};
}

void ItemManagerBase::Place(GameObject* model, bool shown, Vec3 position, Vec3 angles) {
  if (!model) return;
  model->SetActive(shown);
  model->transform.position = position;
  model->transform.euler = angles;
}

void ItemManagerBase::Show(GameObject* model, bool shown) {
  if (model) model->SetActive(shown);
}

// Every language setting other than "jp" shows the English name.
void ItemManagerBase::ChangeItemNameText(const std::string& jp, const std::string& en) {
  SetLabelText(zoomItemNameText, save().selectLang == "jp" ? jp : en);
}

void ItemManagerBase::selectItemAction(const std::string& itemName, bool isShow) {
  // A fade-in still running would otherwise bring back a frame that is being hidden, or compete
  // with the new one.
  selectItemTween.Kill();
  if (!isShow) {
    if (gameManager) gameManager->selectItem.clear();
    if (selectImageAlpha->image) selectImageAlpha->image->color = {1, 1, 1, 0};
    return;
  }
  ChangeTargetItemBtn(itemName);
  if (gameManager) gameManager->selectItem = itemName;
  if (targetItemBtn) selectImage->transform.position = targetItemBtn->transform.position;
  selectImage->transform.scale = {1.6f, 1.6f, 1.6f};
  if (selectImageAlpha->image) selectImageAlpha->image->color = {1, 1, 1, 0};
  auto& tw = engine().tweens;
  selectItemTween = tw.Sequence()
                        .Append(ScaleTo(tw, *selectImage, {1, 1, 1}, 0.4).SetEase(Ease::OutBack))
                        .Join(ImageFadeTo(tw, *selectImageAlpha, 1, 0.4))
                        .Link(selectImage);
}

// The first tap selects an item, a second opens it in the zoom view and a third closes it. With A
// selected and zoomed, a tap on B only moves the selection while A stays in view; the next tap on
// B swaps the model.
void ItemManagerBase::SelectedItems(const std::string& itemName) {
  // A tap during a pick-up presentation would race its pop-in and selection.
  if (isShowGetItem || !ButtonOf(itemName)) return;
  // Without a game manager the selection is always empty, so a tap can select but not open the
  // zoom view.
  const std::string selected = gameManager ? gameManager->selectItem : "";
  const bool backShown = btnBack->activeInHierarchy();
  if (selected.empty()) {
    selectItemAction(itemName, true);
  } else if (backShown && currentZoomItem != itemName) {
    // The back button can also be showing for a room view with nothing zoomed. currentZoomItem is
    // then empty, and a tap on the selected item opens the zoom view from here.
    if (selected == itemName) {
      LeavePuzzlePose();
      currentZoomItem = itemName;
      ZoomItemsView(true);
    } else {
      selectItemAction(itemName, true);
    }
  } else if (backShown) {
    if (selected == itemName) {
      ZoomItemsView(false);
    } else {
      selectItemAction(itemName, true);
    }
  } else if (selected == itemName) {
    currentZoomItem = itemName;
    ZoomItemsView(true);
  } else {
    selectItemAction(itemName, true);
  }
}

// Puts the button in the first slot, then lets it pop in from scale zero. The selection follows
// when the pop starts.
void ItemManagerBase::ShowItemBtn(const std::string& name) {
  ChangeTargetItemBtn(name);
  GameObject* b = ButtonOf(name);
  if (!b) return;
  // The newest item stands first in the bar.
  b->SetSiblingIndex(0);
  b->SetActive(false);
  // SetButton ignores the item being presented, so the flag is lowered for this one call. It is
  // put back at once to keep taps blocked during the animation.
  const bool saved = isShowGetItem;
  isShowGetItem = false;
  SetButton(name, true);
  isShowGetItem = saved;
  selectImage->SetSiblingIndex(itemBar->ChildCount() - 1);
  if (selectImageAlpha->image) selectImageAlpha->image->color = {1, 1, 1, 0};
  b->transform.scale = {0, 0, 0};
  popTween_.Kill(true);
  // The delay and the pop take 0.2 + 0.8 = 1 second; taps on the bar are ignored until the
  // completion callback lowers isShowGetItem.
  popTween_ = ScaleTo(engine().tweens, *b, {1, 1, 0}, 0.8)
                  .SetEase(Ease::OutBounce)
                  .SetDelay(0.2)
                  .OnStart([this, name] { selectItemAction(name, true); })
                  .OnComplete([this] { isShowGetItem = false; });
}

// Presents a newly taken item. The caller sets showItemBtnName and the item's state word
// beforehand, because ChangeItemPos works from the word.
void ItemManagerBase::GetItemActions(bool isShowZoomView) {
  const std::string name = showItemBtnName;
  // Raised before ChangeItemPos, or the catalogue row would show the button at once and spoil the
  // pop-in.
  isShowGetItem = true;
  ChangeItemPos(name);
  if (isShowZoomView) {
    currentZoomItem = name;
    ZoomItemsView(true);
    if (kirakiraEF && kirakiraEF->particles) kirakiraEF->particles->Emit(24);
    if (waveImage) {
      auto& tw = engine().tweens;
      // The old wave has to stop first, since its completion would hide the image in the middle of
      // the new one.
      waveTween_.Kill();
      waveImage->SetActive(true);
      waveImage->transform.scale = {0, 0, 0};
      if (waveImage->image) waveImage->image->color = {1, 1, 1, 1};
      waveTween_ = tw.Sequence()
                       .Append(ScaleTo(tw, *waveImage, {1.8f, 1.8f, 1.8f}, 1.0))
                       .Join(ImageFadeTo(tw, *waveImage, 0, 1.0))
                       .OnComplete([this] { waveImage->SetActive(false); })
                       .Link(waveImage);
    }
  }
  ShowItemBtn(name);
  // Without a button no pop-in runs to lower the flag, and the bar would go on ignoring every tap.
  if (!ButtonOf(name)) isShowGetItem = false;
}

// Takes the item named by showItemBtnName out of the bar. It does not change the item's state
// word, and the selection is cleared even when no button is found.
void ItemManagerBase::UsedItemActions() {
  GameObject* b = ButtonOf(showItemBtnName);
  selectItemAction("", false);
  if (!b) return;
  targetItemBtn = b;
  SetButton(showItemBtnName, false);
}

// Fades only the alpha and keeps the backdrop's colour. Touches are blocked from the start of a
// fade-in and let through from the start of a fade-out.
void ItemManagerBase::FadeBackdrop(float alpha) {
  // If the view is reopened within the 0.4 seconds of a fade-out, the pending completion would
  // otherwise switch the backdrop off again.
  bgFadeTween.Kill();
  if (!zoomBackdrop || !zoomBackdrop->mesh) return;
  if (alpha > 0) zoomBackdrop->SetActive(true);
  if (zoomBackdrop->tapTarget) zoomBackdrop->tapTarget->enabled = alpha > 0;
  Color c = zoomBackdrop->mesh->color;
  c.w = alpha;
  bgFadeTween = MeshColorTo(engine().tweens, *zoomBackdrop, c, 0.4);
  if (alpha <= 0) {
    bgFadeTween.OnComplete([this] {
      zoomBackdrop->mesh->color.w = 0;
      zoomBackdrop->SetActive(false);
    });
  }
}

// Opening sets up the overlay only when zoom mode is off; when the view is already open, only the
// model is swapped. Set currentZoomItem before opening, as ChangeTargetObject reads it.
void ItemManagerBase::ZoomItemsView(bool isShow) {
  if (isShow) {
    if (gameManager && !gameManager->onZoomMode) {
      gameManager->onZoomMode = true;
      if (gameManager->panelBackBlack) gameManager->panelBackBlack->SetActive(true);
      FadeBackdrop(kBackdropAlpha);
      // hideBtnBack records that the button was switched on here, so closing hides it again but
      // leaves a button that the room view was already showing.
      if (!btnBack->activeSelf()) {
        btnBack->SetActive(true);
        hideBtnBack = true;
      }
      zoomItemsBack->SetActive(true);
    } else if (!gameManager && !ZoomViewOpen()) {
      FadeBackdrop(kBackdropAlpha);
      zoomItemsBack->SetActive(true);
    }
    ChangeTargetObject();
    return;
  }
  if (ClosePuzzlePose()) return;
  zoomItemsBack->SetActive(false);
  showTween_.Kill(true);
  Show(zoomTargetObject, false);
  currentZoomItem.clear();
  if (gameManager) gameManager->onZoomMode = false;
  if (hideBtnBack) {
    hideBtnBack = false;
    btnBack->SetActive(false);
  }
  // DragStep does not run while the view is closed and so would miss the release; a drag left on
  // would carry over to the next opening.
  isDragging = false;
  isNotUI = false;
  FadeBackdrop(0);
}

void ItemManagerBase::ChangeTargetObject() {
  showTween_.Kill(true);
  Show(zoomTargetObject, false);
  const ZoomEntry entry = ZoomEntryFor(currentZoomItem);
  if (!entry.keepName) ChangeItemNameText(entry.jp, entry.en);
  // Restores the catalogue's pose and scale before the scale is read below; the model's previous
  // zoom may have left it turned.
  ChangeItemPos(currentZoomItem);
  zoomTargetObject = entry.model;
  if (!zoomTargetObject) return;
  const Vec3 s = zoomTargetObject->transform.scale;
  zoomTargetObject->SetActive(true);
  // The model starts smaller and bounces up to its catalogue scale: one set to 1.6 grows from 1.0
  // to 1.6.
  zoomTargetObject->transform.scale = s / 1.6f;
  showTween_ = ScaleTo(engine().tweens, *zoomTargetObject, s, 0.4).SetEase(Ease::OutBounce);
}

void ItemManagerBase::Update() {
  if (ZoomViewOpen()) DragStep();
}

void ItemManagerBase::DragStep() {
  const Input& input = engine().input;
  const Vec3 pos = PointerPosition(input);
  // A press made while the dispatcher is disabled starts no drag, even if the finger stays down
  // after it is enabled again.
  if (input.pressedThisFrame() && engine().dispatcher.enabled()) {
    const auto hits = engine().dispatcher.RaycastAll(input.position());
    const bool overUi = !hits.empty() && hits.front().interface;
    const bool zoomSurface =
        overUi && (hits.front().layer == kZoomLayer || hits.front().layer == kZoomSurfaceLayer);
    // Only the front hit decides. A press on a bar button starts no turn, while one on the zoomed
    // model's layers or on no interface at all does.
    if (!overUi || zoomSurface) {
      isNotUI = true;
      touchStartPos = pos;
      lastMousePosition = pos;
    }
  }
  if (input.held() && isNotUI) {
    touchEndPos = pos;
    directionX = touchEndPos.x - touchStartPos.x;
    directionY = touchEndPos.y - touchStartPos.y;
    if (PastSwipeThreshold({directionX, directionY}) && !isDragging) {
      // Starting again from the current point drops the travel up to the threshold, so the model
      // does not jump when the drag begins.
      lastMousePosition = pos;
      isDragging = true;
    }
    if (isDragging && DragTurns()) OnRotateZoomObject(pos);
  }
  // The test for a pointer that is not held also ends the drag if the release frame was missed.
  if (input.releasedThisFrame() || !input.held()) {
    isDragging = false;
    isNotUI = false;
  }
}

// Turns the model by the pointer's movement since the last call. Moving 10 to the right gives -10
// about the vertical, or +10 with the reverse setting, which flips both axes.
void ItemManagerBase::OnRotateZoomObject(Vec3 position) {
  const bool reverse = save().itemRotateReverse;
  newAngleValu_x = reverse ? position.x - lastMousePosition.x : lastMousePosition.x - position.x;
  newAngleValu_y = reverse ? lastMousePosition.y - position.y : position.y - lastMousePosition.y;
  lastMousePosition = position;
  if (!zoomTargetObject || (newAngleValu_x == 0 && newAngleValu_y == 0)) return;
  // Turn about the world axes: a drag to the side spins it about the vertical.
  const Quat parent =
      zoomTargetObject->parent() ? zoomTargetObject->parent()->WorldRotation() : Quat(1, 0, 0, 0);
  const Quat turn = EulerToQuat({newAngleValu_y, newAngleValu_x, 0});
  // The turn stands on the left so that it acts about the world axes; on the right it would follow
  // the model's own tilted axes. The parent's rotation is then taken out again to get a local one.
  const Quat world = turn * parent * zoomTargetObject->LocalRotation();
  zoomTargetObject->SetLocalRotation(glm::inverse(parent) * world);
}

}  // namespace paw
