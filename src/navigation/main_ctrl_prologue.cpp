// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/main_ctrl_prologue.h"

#include "navigation/tap_finger.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Moves the prologue's camera between its starting pose and a close-up of the album, then plays
// the timed opening that loads the next scene. Album taps enter through OnClickAlbum, where
// cameraLocation decides what a tap means: away from Book it moves the camera there, at Book it
// starts the opening. Update wraps the base class's drag handling to follow the player's first
// swipe. The back button leads to Default by the same MoveCameraPosition.
constexpr Vec3 kDefaultPosition{0, 2.15f, -4.15f};
constexpr Vec3 kBookPosition{0, 2.15f, -5.2f};

}  // namespace

// Both pitch limits are 0, so looking around leaves the camera level.
MainCtrl_prologue::MainCtrl_prologue()
    : ViewpointCamera(LookLimits{.minPitch = 0, .maxPitch = 0}) {}

void MainCtrl_prologue::Declare(Declarations& d) {
  ViewpointCamera::Declare(d);
  d.Ref("flickFinger", flickFinger);
  d.Ref("tapFinger", tapFinger);
  d.Ref("fx_dust_obj", fx_dust_obj);
  d.Ref("album_animControl", album_animControl);
  d.Ref("album", album);
  d.Ref("fadeObj", fadeObj);
  d.Ref("fadeImg", fadeImg);
  d.Ref("fx_powapowa", fx_powapowa);
  d.Ref("fx_light", fx_light);
  d.Ref("fx_powa", fx_powa);
  d.Ref("fx_charge", fx_charge);
  d.Ref("fx_pikapika", fx_pikapika);
  d.Handler("OnClickAlbum", [this] { OnClickAlbum(); });
  d.Handler("ShakeTest", [this] { ShakeTest(); });
}

void MainCtrl_prologue::Start() {
  ViewpointCamera::Start();
  Trigger("album_idle");
  newAngle = CameraAngles();
  rangeOfMotion = "full";
  cameraLocation = Place::Default;
  flickFinger->ShowFlickEffects_Prologue();
}

void MainCtrl_prologue::Update() {
  // The prologue always turns the natural way: the menu's reverse setting is not read here.
  bool* reverse = gameManager ? &gameManager->saveData.cameraRotateReverse : nullptr;
  const bool reversed = reverse && *reverse;
  // The flag lives in the save data itself, so it is cleared just for the base update and put back
  // straight after, or the player's setting would be lost.
  if (reversed) *reverse = false;
  const bool wasDragging = isDragging;
  ViewpointCamera::Update();
  if (reversed) *reverse = true;

  // A drag turns from the frame it passes the threshold up to and with its release.
  const bool turned = (wasDragging || isDragging) && rangeOfMotion == "full";
  // Turning counts only in full motion; a drag at the album leaves the dust and the swipe hint as
  // they are.
  if (!turned) return;
  fx_dust_obj->transform.euler = object().transform.euler;
  if (!movedSwipe) {
    movedSwipe = true;
    flickFinger->HideFlickEffects_Prologue();
  }
}

// Ignored during a drag. Book is accepted only from Default, so a repeated request cannot restart
// the approach; places other than these two do nothing.
void MainCtrl_prologue::MoveCameraPosition(Place place) {
  if (isDragging) return;
  if (place == Place::Book) {
    if (cameraLocation != Place::Default) return;
    tapFinger->HideTapEffects_Prologue();
    MoveCameraActions("fixed", Place::Book, true, true);
    StartCameraMove(defaultFov, kBookPosition, {-2, 180, 0}, tweenTime);
  } else if (place == Place::Default) {
    HideBackButton();
    cameraLocation = Place::Default;
    StartCameraMove(defaultFov, kDefaultPosition, {lastAngle.x, lastAngle.y, 0}, tweenTime);
    rangeOfMotion = "full";
    // Matches the heading the tween ends at, so that look-around goes on from there without a
    // jump.
    newAngle = lastAngle;
  }
}

void MainCtrl_prologue::OnClickBtnBack() { MoveCameraPosition(Place::Default); }

void MainCtrl_prologue::OnClickAlbum() {
  if (cameraLocation != Place::Book) {
    MoveCameraPosition(Place::Book);
    return;
  }
  HideBackButton();
  // The album's cutscene ends in the next scene's load, which gives input back.
  engine().dispatcher.Hold("MainCtrl_prologue");
  // Made fully transparent before it is activated, so that no white shows until the fade starts.
  fadeImg->image->color = {1, 1, 1, 0};
  fadeObj->SetActive(true);

  TweenManager& tweens = engine().tweens;
  albumTween_.Kill();
  albumTween_ = tweens.Sequence().Link(&object());
  // Times are seconds from the start. The album turns and moves from 0 to 1, charges at 2.0 and
  // opens at 5.2. Zoom and white fade run from 5.4 to 7.4, so the scene loads at 9.4 behind two
  // seconds of full white.
  albumTween_.Insert(0, RotateTo(tweens, *album, {40, 0, 0}, 1.0).SetEase(Ease::Linear))
      .Insert(0, MoveTo(tweens, *album, {0, 2.2f, -6.5f}, 1.0).SetEase(Ease::Linear))
      .InsertCallback(0,
                      [this] {
                        Stop(fx_powa);
                        Trigger("album_start");
                      })
      .InsertCallback(2.0, [this] { Trigger("album_charge"); })
      .InsertCallback(2.2,
                      [this] {
                        Play(fx_powapowa);
                        Play(fx_charge);
                      })
      .InsertCallback(5.2,
                      [this] {
                        Trigger("album_open");
                        Stop(fx_charge);
                      })
      .InsertCallback(5.4,
                      [this] {
                        Play(fx_pikapika);
                        Play(fx_light);
                      })
      .Insert(5.4, FieldOfViewTo(tweens, object(), 16, 2.0).SetEase(Ease::Linear))
      .Insert(5.4, ImageColorTo(tweens, *fadeImg, {1, 1, 1, 1}, 2.0).SetEase(Ease::Linear))
      .InsertCallback(9.4, [this] { engine().LoadScene("GameScene"); });
}

void MainCtrl_prologue::ShakeTest() {
  // Our shake always dies away, which is what fadeOut asks for; positions are never snapped.
  ShakePosition(engine().tweens, object(), duration, strength, vibrato, randomness);
}

void MainCtrl_prologue::Trigger(const char* name) {
  // An object without an animator is passed over, but the reference itself must be set.
  if (album_animControl->animator) album_animControl->animator->SetTrigger(name);
}

void MainCtrl_prologue::Play(GameObject* effect) {
  if (effect->particles) effect->particles->Play();
}

void MainCtrl_prologue::Stop(GameObject* effect) {
  if (effect->particles) effect->particles->Stop();
}

}  // namespace paw
