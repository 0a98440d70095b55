// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/messages.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/part_lookup.h"

namespace paw {

// Drives three independent displays: a message window, a swipe hint and an unlock or key accent.
// Declare binds the scene's objects and Awake finds the arrows and finger under the bound
// flickIcons, so both must run before the display calls. Each call sets its objects to their
// starting look and then hands them to tweens that finish the display later. A repeated hint or
// accent kills its running tween, while messages leave older waits running and tell them apart by
// a serial number.
void GameMessages::Declare(Declarations& d) {
  d.Ref("messageWindow", messageWindow);
  d.Ref("messageText", messageText, Needs::Text);
  d.Ref("messageWindowImage", messageWindowImage, Needs::Image);
  d.Ref("flickIcons", flickIcons, Needs::Group);
  d.Ref("accentPanel", accentPanel, Needs::Group);
  d.Ref("accentCircle", accentCircle);
  d.Ref("accentKeyObject", accentKeyObject);
  d.Ref("accentOpenKeyObject", accentOpenKeyObject);
}

void GameMessages::Awake() {
  flickFinger = FindPartChild(flickIcons, "flickFinger");
  flickDown = FindPartChild(flickIcons, "flickDown");
  flickUp = FindPartChild(flickIcons, "flickUp");
  flickLeft = FindPartChild(flickIcons, "flickLeft");
  flickRight = FindPartChild(flickIcons, "flickRight");
}

// Starts the hint icons transparent; ShowSwipeHint raises their alpha from here.
void GameMessages::Start() {
  if (flickIcons->group) flickIcons->group->alpha = 0;
}

void GameMessages::Show(Engine& engine, const std::string& text, bool overZoomView) {
  SetLabelText(messageText, text);

  messageWindow->transform.position = {0, overZoomView ? 340.0f : 432.0f, 0};
  messageWindowImage->SetActive(!overZoomView);
  // Clear black, so the fade below runs from 0 to 0.7 even when an earlier message left the image
  // dark.
  messageWindowImage->image->color = {0, 0, 0, 0};
  messageWindow->SetActive(true);
  messageWindow->transform.scale = {0.85f, 0.85f, 0};
  TweenManager& tweens = engine.tweens;
  ScaleTo(tweens, *messageWindow, {1, 1, 0}, 0.4).SetEase(Ease::OutBounce);
  ImageFadeTo(tweens, *messageWindowImage, 0.7f, 0.3);
  // Only a press that begins after the message appeared dismisses it, never the one that raised
  // it; an older message's wait ending on that press must not hide the newer text.
  const long shownFrame = engine.clock.frameCount;
  // Example: the first message waits with serial 1 and a press raises a second, making
  // messageSerial 2. The first wait then ends with 1 against 2 and leaves the window open; only
  // the second wait can close it.
  const int serial = ++messageSerial;
  Engine* e = &engine;
  tweens
      .WaitUntil(
          [e, shownFrame] { return e->clock.frameCount > shownFrame && e->input.anyKeyDown(); })
      .Link(messageWindow)
      .OnComplete([this, serial] {
        if (serial == messageSerial) messageWindow->SetActive(false);
      });
}

// The window object itself is the state, with no separate flag to keep in step: Show activates it
// and the wait's end deactivates it.
bool GameMessages::showing() const { return messageWindow->activeInHierarchy(); }

std::string GameMessages::text() const {
  return showing() && messageText->text ? messageText->text->text : std::string();
}

void GameMessages::ShowSwipeHint(Engine& engine, const std::string& name) {
  const bool upDown = name == "upDown";
  // An unknown name returns before the kill, so a hint already swinging plays on undisturbed.
  if (!upDown && name != "LR") return;
  // The old sequence must stop before the resets below, or it would go on moving the finger and
  // the alpha against the new one.
  flickTween.Kill();

  ShowPart(flickDown, upDown);
  ShowPart(flickUp, upDown);
  ShowPart(flickLeft, !upDown);
  ShowPart(flickRight, !upDown);
  flickFinger->transform.position = upDown ? Vec3{36, -20, 0} : Vec3{0, -25, 0};
  flickFinger->transform.euler = upDown ? Vec3{0, 0, 0} : Vec3{0, 0, 310};
  flickIcons->group->alpha = 0;

  TweenManager& tweens = engine.tweens;
  // Moves along the one axis the hint is about; the other coordinate keeps the value set above.
  auto swing = [&](float to) {
    return (upDown ? MoveYTo(tweens, *flickFinger, to, 0.4)
                   : MoveXTo(tweens, *flickFinger, to, 0.4))
        .SetEase(Ease::OutSine);
  };
  const float high = upDown ? 15.0f : 60.0f;
  const float low = upDown ? -55.0f : -60.0f;
  flickTween = tweens.Sequence();
  // Three strokes of 0.4 s: for "upDown" the finger goes from y -20 to 15, down to -55 and back to
  // 15. The fade out starts with the last stroke at 0.8 and ends at 1.4, 0.2 s after the finger
  // stops.
  flickTween.Insert(0.0, GroupFadeTo(tweens, *flickIcons, 1, 0.4))
      .Insert(0.0, swing(high))
      .Insert(0.4, swing(low))
      .Insert(0.8, swing(high))
      .Insert(0.8, GroupFadeTo(tweens, *flickIcons, 0, 0.6));
}

void GameMessages::ShowAccent(Engine& engine, const std::string& name, GameObject& panelBackBlack,
                              GameObject& imageBackBlack) {
  GameObject* target = nullptr;
  if (name == "unlock") {
    PlaySound(unlock_se);
    target = accentOpenKeyObject;
  } else if (name == "key") {
    PlaySound(accent_event);
    target = accentKeyObject;
  } else {
    return;
  }
  // Killing skips the closing callback at 1.4, so the panels stay active and the new accent takes
  // them over.
  accentTween.Kill();
  // A stopped accent would otherwise leave its icon showing next to the new one.
  if (accentTargetObject && accentTargetObject != target) accentTargetObject->SetActive(false);
  accentTargetObject = target;

  target->SetActive(true);
  accentPanel->SetActive(true);
  panelBackBlack.SetActive(true);
  accentPanel->group->alpha = 0;
  accentCircle->transform.scale = {2, 2, 2};
  target->transform.scale = {2, 2, 2};

  TweenManager& tweens = engine.tweens;
  GameObject* backPanel = &panelBackBlack;
  accentTween = tweens.Sequence();
  // Circle and icon shrink from double size by 0.4 while the icon shakes from 0.2 to 0.6. The
  // circle grows again from 0.8, the fades run from 1.0 to 1.4, and the callback then hides
  // everything at the moment the fades end.
  accentTween.Insert(0.0, ScaleTo(tweens, *accentCircle, {1, 1, 1}, 0.4).SetEase(Ease::OutBack))
      .Insert(0.0, ScaleTo(tweens, *target, {1, 1, 1}, 0.4))
      .Insert(0.0, ImageFadeTo(tweens, imageBackBlack, 0.5f, 0.4))
      .Insert(0.0, GroupFadeTo(tweens, *accentPanel, 1, 0.4))
      .Insert(0.2, PunchRotation(tweens, *target, {0, 0, 30}, 0.4, 10, 1))
      .Insert(0.8, ScaleTo(tweens, *accentCircle, {2, 2, 2}, 0.4).SetEase(Ease::InBack))
      .Insert(1.0, GroupFadeTo(tweens, *accentPanel, 0, 0.4))
      .Insert(1.0, ImageFadeTo(tweens, imageBackBlack, 0, 0.4))
      .InsertCallback(1.4, [this, backPanel, target] {
        accentPanel->SetActive(false);
        backPanel->SetActive(false);
        target->SetActive(false);
      });
}

}  // namespace paw
