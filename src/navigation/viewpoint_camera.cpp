// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/viewpoint_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/gesture.h"
#include "platform/log.h"
#include "platform/object_tweens.h"
#include "platform/state_report.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Turns the camera by finger drags while the range of motion is "full", and supplies the shared
// steps from which viewpoint moves are built. Start hooks the camera up to the game manager, and
// Update runs the drag each frame before a release ends it. newAngle is the state they share:
// drags add to it, MoveCameraActions can keep it in lastAngle for the way back, and FaceAt sets it
// together with the camera. Moves go through StartCameraSequence, which stops the running one
// first, so cameraTween is the only camera move in progress.
Vec3 PointerPosition(const Input& input) { return {input.position().x, input.position().y, 0}; }

}  // namespace

void ViewpointCamera::Declare(Declarations& d) {
  using Need = Declarations::Need;
  d.Ref("gameManager", gameManager, Need::Optional);
  d.Ref("blockPanel", blockPanel);
  d.Ref("BtnBackObject", BtnBackObject);
  d.Ref("zoomItemsBack", zoomItemsBack, Need::Optional);
  d.Setting("minPitch", limits_.minPitch);
  d.Setting("maxPitch", limits_.maxPitch);
  // The second function tests a name without moving, by the same lookup the move itself uses.
  d.Handler(
      "MoveCameraPosition", [this](const std::string& name) { MoveCameraPosition(name); },
      [](std::string_view name) { return PlaceNamed(name).has_value(); });
  d.Handler("OnClickBtnBack", [this] { OnClickBtnBack(); });
}

void ViewpointCamera::Start() {
  HideBlockPanel();
  cam = object().camera ? &*object().camera : nullptr;
  eventSystem = &engine().dispatcher;
  SetProcess(true);
  // Look-around resumes from wherever a paused device animation left the camera. The hooks
  // live in another object, so they go quiet should this camera go first.
  if (gameManager) {
    // Pitch is brought to the signed form that the clamp in LookAround needs: 350 becomes -10.
    // Kept as 350, the next drag would clamp it to maxPitch and the view would jump.
    gameManager->setCameraTargetAngles = WhileAlive(&object(), [this](Vec3 angles) {
      newAngle = {angles.x > 180 ? angles.x - 360 : angles.x, angles.y, 0};
    });
    gameManager->hideCameraBackButton = WhileAlive(&object(), [this] { HideBackButton(); });
  }
}

void ViewpointCamera::Describe(StateReport& report) const {
  report.cameraLocation = std::string(PlaceName(cameraLocation));
  report.rangeOfMotion = rangeOfMotion;
}

void ViewpointCamera::MoveCameraPosition(std::string_view name) {
  if (const std::optional<Place> place = PlaceNamed(name)) return MoveCameraPosition(*place);
  Log("no viewpoint is called " + QuoteForLog(name));
}

// Only the angles before the move are worth keeping, so this has to run before newAngle is changed
// for the new view. With isSaveAngle false, the older lastAngle stays for the return.
void ViewpointCamera::MoveCameraActions(const std::string& rangeOfMotionType, Place place,
                                        bool isSaveAngle, bool isShowBtnBack) {
  cameraLocation = place;
  rangeOfMotion = rangeOfMotionType;
  if (isSaveAngle) lastAngle = newAngle;
  if (isShowBtnBack) ShowBackButton();
}

// Without a game manager, changes go to the scratch record and SaveRecord does nothing, so callers
// need no check of their own.
SaveData& ViewpointCamera::save() { return gameManager ? gameManager->saveData : scratchRecord_; }

void ViewpointCamera::SaveRecord() {
  if (gameManager) gameManager->Save();
}

bool ViewpointCamera::PlayingMovie() const { return gameManager && gameManager->playingMovie; }

bool ViewpointCamera::MoveRefused() const {
  return isDragging || (gameManager && gameManager->onZoomMode) || ZoomViewOpen();
}

bool ViewpointCamera::ZoomViewOpen() const {
  return zoomItemsBack && zoomItemsBack->activeInHierarchy();
}

// An installed closeZoomView does the closing by itself; the backdrop is hidden directly only when
// there is none.
bool ViewpointCamera::CloseZoomViewIfOpen() {
  if (!ZoomViewOpen()) return false;
  if (closeZoomView) {
    closeZoomView();
  } else {
    zoomItemsBack->SetActive(false);
  }
  return true;
}

void ViewpointCamera::ShowBlockPanel() { blockPanel->SetActive(true); }
void ViewpointCamera::HideBlockPanel() { blockPanel->SetActive(false); }
void ViewpointCamera::ShowBackButton() { BtnBackObject->SetActive(true); }
void ViewpointCamera::HideBackButton() { BtnBackObject->SetActive(false); }

// A null target, or an object without a tap target, is skipped.
void ViewpointCamera::EnableTarget(GameObject* target, bool enabled) {
  if (target && target->tapTarget) target->tapTarget->enabled = enabled;
}

// Both ends are included and the range is cut to the list: slots 2..5 of a list of four switch 2
// and 3. A first above last switches nothing.
void ViewpointCamera::EnableTargets(const std::vector<GameObject*>& targets, size_t first,
                                    size_t last, bool enabled) {
  for (size_t i = first; i <= last && i < targets.size(); ++i) EnableTarget(targets[i], enabled);
}

// While a movie plays, the range of motion stays as it was, so the end of a move doesn't free the
// view.
void ViewpointCamera::FinishReturn() {
  HideBlockPanel();
  if (!PlayingMovie()) rangeOfMotion = kFullMotion;
}

Vec3 ViewpointCamera::CameraAngles() const {
  const Vec3 a = object().LocalEulerAngles();
  // Look-around clamps a signed pitch; 350 reported means 10 degrees upwards.
  return {a.x > 180 ? a.x - 360 : a.x, a.y, 0};
}

// Both are set together because the next drag starts from newAngle; if only the camera turned,
// that drag would snap it back to the old angles.
void ViewpointCamera::FaceAt(Vec3 angles) {
  newAngle = {angles.x, angles.y, 0};
  object().transform.euler = newAngle;
}

bool ViewpointCamera::ReverseDrag() const {
  return gameManager && gameManager->saveData.cameraRotateReverse;
}

Tween ViewpointCamera::StartCameraSequence() {
  cameraTween.Kill();
  cameraTween = engine().tweens.Sequence().Link(&object());
  return cameraTween;
}

Tween ViewpointCamera::StartHeldCameraSequence() {
  return StartCameraSequence().HoldInput(engine().dispatcher, typeName());
}

// The parts are all inserted at time 0 with the same duration and ease, so they start and end
// together. Without fov, the field of view is left alone. The roll of `angles` is ignored and the
// camera ends level.
Tween ViewpointCamera::StartCameraMove(std::optional<float> fov, Vec3 position, Vec3 angles,
                                       double duration, Ease ease,
                                       std::function<void()> onComplete) {
  TweenManager& tweens = engine().tweens;
  Tween group = StartCameraSequence();
  if (fov) group.Insert(0, FieldOfViewTo(tweens, object(), *fov, duration).SetEase(ease));
  group.Insert(0, MoveTo(tweens, object(), position, duration).SetEase(ease));
  group.Insert(0, RotateTo(tweens, object(), {angles.x, angles.y, 0}, duration).SetEase(ease));
  if (onComplete) group.OnComplete(std::move(onComplete));
  return group;
}

// LookAround runs before the flags are cleared, so the movement of the release frame still turns
// the view. The clearing doesn't depend on the range of motion, or a drag interrupted by a move
// would leave isDragging set and MoveRefused would block later moves.
void ViewpointCamera::Update() {
  if (!ZoomViewOpen() && rangeOfMotion == kFullMotion) LookAround();
  // A release always ends the press, so a drag never outlives the finger.
  if (engine().input.releasedThisFrame()) {
    isDragging = false;
    isNotUI = false;
  }
}

void ViewpointCamera::LookAround() {
  const Input& input = engine().input;
  const Vec3 pos = PointerPosition(input);
  if (input.pressedThisFrame()) {
    // Where the finger went down, not where this frame's later moves took it.
    pointer.position = input.pressPosition();
    // Cleared first, so that the early return below leaves this press unable to turn the view
    // until the next one.
    isNotUI = false;
    if (engine().dispatcher.enabled()) {
      result = engine().dispatcher.RaycastAll(pointer.position);
      if (!result.empty() && result.front().interface) {
        LogDetail("press over interface layer " + std::to_string(result.front().layer));
      }
      // Only the room itself (layer 0) turns the view; buttons and panels keep the press.
      if (!result.empty() && result.front().layer != 0) return;
    }
    isNotUI = true;
    touchStartPos = {pointer.position.x, pointer.position.y, 0};
    // Stays at the press point until the threshold is passed, so the first turning step covers the
    // whole distance so far.
    lastMousePosition = touchStartPos;
  }
  if (!isNotUI || !(input.held() || input.releasedThisFrame())) return;
  touchEndPos = pos;
  // Past the threshold the view follows the finger from where it went down, so a drag turns
  // by its length however the frames split it; the release's own move still counts.
  if (!isDragging && PastSwipeThreshold(Vec2(touchEndPos - touchStartPos))) isDragging = true;
  if (!isDragging) return;
  // With the usual sign of -1 and 0.2 degrees per pixel, a drag of 100 pixels to the right adds 20
  // degrees of yaw. Reversing flips yaw and pitch alike.
  const float sign = ReverseDrag() ? 1.0f : -1.0f;
  newAngle.y += (lastMousePosition.x - pos.x) * limits_.yawSensitivity * sign;
  newAngle.x += (pos.y - lastMousePosition.y) * limits_.pitchSensitivity * sign;
  newAngle.x = std::clamp(newAngle.x, limits_.minPitch, limits_.maxPitch);
  // fmod keeps the sign, so a negative yaw needs one more turn to land in 0..360: 370 becomes 10,
  // and -10 becomes 350.
  newAngle.y = std::fmod(newAngle.y, 360.0f);
  if (newAngle.y < 0) newAngle.y += 360;
  newAngle.z = 0;
  object().transform.euler = newAngle;
  // Moves the reference on, so the next frame adds only its own movement.
  lastMousePosition = pos;
}

}  // namespace paw
