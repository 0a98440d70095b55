// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/tap_finger.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "platform/view.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Runs a looping finger hint with a caption, as a swipe or a tap, and hides it again. Each show
// sets the caption, fades the shared group in and replaces the finger's loop; each hide fades that
// group out and then ends the loop. Update keeps the caption in the current language and blanks
// the hints while a covering panel is active. WillRenderObj starts the tap hint once its own
// object comes into the main camera's view.
constexpr TapFinger::Caption kSwipeCaption{"スワイプで移動", "Swipe to look around"};
constexpr TapFinger::Caption kTapCaption{"タップで調べる", "Tap to look closer"};

}  // namespace

void TapFinger::Declare(Declarations& d) {
  using Need = Declarations::Need;
  d.Ref("gameManager", gameManager, Need::Optional);
  d.Ref("flickCanvasGroup", flickCanvasGroup, Needs::Group);
  d.Ref("fingerObj", fingerObj);
  d.Ref("flickLeft", flickLeft, Need::Optional);
  d.Ref("flickRight", flickRight, Need::Optional);
  d.Ref("fingerText", fingerText, Needs::Text);
  d.Ref("fx_tap_obj", fx_tap_obj, Need::Optional);
  d.Ref("fx_tap_img", fx_tap_img, Need::Optional);
  d.Refs("coveredBy", coveredBy, Need::Optional);
  d.Ref("hintsGroup", hintsGroup, Needs::Group, Need::Optional);
  d.Handler("ShowFlickEffects_Prologue", [this] { ShowFlickEffects_Prologue(); });
  d.Handler("HideFlickEffects_Prologue", [this] { HideFlickEffects_Prologue(); });
  d.Handler("ShowTapFinger", [this] { ShowTapFinger(); });
  d.Handler("HideTapEffects_Prologue", [this] { HideTapEffects_Prologue(); });
}

void TapFinger::Start() {
  // With no group to hide or no panels to watch, there is nothing to do each frame until
  // SetCaption turns processing on.
  if (hintsGroup && !coveredBy.empty()) SetProcess(true);
}

void TapFinger::Update() {
  // The menu can switch the language while a hint is up.
  if (caption_ && Language() != captionLanguage_) ShowCaption();
  if (!hintsGroup) return;
  // A null entry in the list counts as a panel that is not showing.
  const bool covered = std::any_of(coveredBy.begin(), coveredBy.end(),
                                   [](const GameObject* o) { return o && o->activeInHierarchy(); });
  hintsGroup->group->alpha = covered ? 0 : 1;
}

void TapFinger::SetCaption(const Caption& caption) {
  // Keeps the address, not a copy, so the caption must outlive this object, as the two constants
  // above do.
  caption_ = &caption;
  ShowCaption();
  SetProcess(true);
}

void TapFinger::ShowCaption() {
  captionLanguage_ = Language();
  // Any language other than "en" gets the Japanese text. caption_ must already be set here, which
  // is why Update tests it first.
  SetLabelText(fingerText, captionLanguage_ == "en" ? caption_->english : caption_->japanese);
}

std::string TapFinger::Language() const {
  return gameManager ? gameManager->saveData.selectLang : "jp";
}

void TapFinger::FadeIn() {
  fadeTween_.Kill();
  flickCanvasGroup->group->alpha = 0;
  fadeTween_ = GroupFadeTo(engine().tweens, *flickCanvasGroup, 1, 1.0);
}

void TapFinger::FadeOutAndStop() {
  fadeTween_.Kill();
  TweenManager& tweens = engine().tweens;
  fadeTween_ = tweens.Sequence().Link(&object());
  // The fade waits 0.6 and lasts 1.0, so the finger keeps moving until 1.6, when the group has
  // reached alpha 0.
  fadeTween_.Insert(0.6, GroupFadeTo(tweens, *flickCanvasGroup, 0, 1.0)).OnComplete([this] {
    fingerTween.Kill();
  });
}

void TapFinger::ShowFlickEffects_Prologue() {
  SetCaption(kSwipeCaption);
  if (flickLeft) flickLeft->SetActive(true);
  if (flickRight) flickRight->SetActive(true);
  fingerObj->transform.position = {-60, -66, 0};
  FadeIn();
  fingerTween.Kill();
  // Yoyo runs the sweep from -60 to 60 and back without end, so the finger never jumps to its
  // start.
  fingerTween = MoveXTo(engine().tweens, *fingerObj, 60, 1.0)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
}

void TapFinger::HideFlickEffects_Prologue() { FadeOutAndStop(); }

void TapFinger::ShowTapFinger() {
  SetCaption(kTapCaption);
  // The press loop ends at this same 0.75, so its restart shows no jump in size.
  fingerObj->transform.scale = {0.75f, 0.75f, 0.75f};
  FadeIn();
  fingerTween.Kill();
  TweenManager& tweens = engine().tweens;
  fingerTween = tweens.Sequence().Link(&object());
  fingerTween
      .Insert(0, ScaleTo(tweens, *fingerObj, {0.65f, 0.65f, 0.65f}, 0.6).SetEase(Ease::InOutBack))
      .Insert(0.6, ScaleTo(tweens, *fingerObj, {0.75f, 0.75f, 0.75f}, 1.0).SetEase(Ease::Linear));
  // The ring starts at 0.6, when the finger is fully pressed, and ends with the release at 1.6. It
  // needs both objects; without them the finger presses alone.
  if (fx_tap_obj && fx_tap_img) {
    fingerTween.OnStart([this] {
                 fx_tap_obj->transform.scale = {0, 0, 0};
               })
        .Insert(0.6, ScaleTo(tweens, *fx_tap_obj, {2, 2, 2}, 1.0).SetEase(Ease::OutCubic))
        .Insert(0.6, ImageFadeTo(tweens, *fx_tap_img, 0, 1.0).SetEase(Ease::OutCubic));
  }
  fingerTween.SetLoops(-1, LoopType::Restart);
}

void TapFinger::HideTapEffects_Prologue() {
  // A repeated call would otherwise kill the running fade and begin its pause again.
  if (onHideTap) return;
  onHideTap = true;
  FadeOutAndStop();
}

void WillRenderObj::Declare(Declarations& d) { d.Ref("tapFinger", tapFinger); }

void WillRenderObj::Awake() { SetLateProcess(true); }

void WillRenderObj::LateUpdate() {
  const GameObject* camera = engine().MainCamera();
  // Without a main camera the check simply runs again next frame.
  if (onRenderObj || !camera || !IsVisibleTo(object(), *camera, engine().screen())) return;
  onRenderObj = true;
  // Seen once is enough: the hint never restarts, so the check stops here.
  SetLateProcess(false);
  tapFinger->ShowTapFinger();
}

}  // namespace paw
