// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/window_handle.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/others_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Runs the window from a single click handler, with flagWindow in the save record as its state: no
// handle, open or closed. Start poses the handle, panel, leaves and sunlight from the record. A
// click away from the socket only brings the camera there; at the socket it either fits the handle
// or toggles the window. A toggle switches the leaves and light at once and saves, and TurnHandle
// then animates just the handle and the panel.
constexpr std::string_view kHandleHold = "Others.Handle";
const Vec3 kLeafOpen{0, 0, 0};
const Vec3 kLeafClosed{180, 0, 0};
const Vec3 kSocketPanelClosed{3.1f, 1.003f, -3.285f};
const Vec3 kSocketPanelOpen{3.145f, 1.003f, -3.285f};

}  // namespace

void WindowHandle::Declare(Declarations& d) {
  d.Ref("handle", handle);
  d.Ref("socketPanel", socketPanel);
  d.Refs("window", window);
  d.Ref("sunLight", sunLight);
}

void WindowHandle::Start() {
  const SaveData& s = save();
  handle->SetActive(s.itemHandle == ItemState::kUsed);
  // A window still without its handle counts as open here, so the leaves stand open and the sun
  // shines until the first closing.
  const bool closed = s.flagWindow == kWindowClose;
  socketPanel->transform.position = closed ? kSocketPanelClosed : kSocketPanelOpen;
  for (GameObject* leaf : window) leaf->transform.euler = closed ? kLeafClosed : kLeafOpen;
  sunLight->SetActive(!closed);
}

void WindowHandle::OnClickHandle() {
  if (at() != Place::Socket) {
    view().MoveCameraPosition(Place::Socket);
    return;
  }
  SaveData& s = save();
  // One branch runs per click, so the click that fits the handle does not also turn it; closing
  // takes another click.
  if (s.flagWindow == kWindowNoHandle) {
    if (game().selectItem != Item::Handle) {
      game().DisplayMessage("何かを差し込む穴がある", "There's a hole to fit something in.");
      return;
    }
    PlaySound(kacha);
    handle->SetActive(true);
    s.flagWindow = kWindowOpen;
    game().UsedItemAction("handle");
  } else if (s.flagWindow == kWindowOpen) {
    game().ShowGetPhotoAction(5);
    for (GameObject* leaf : window) leaf->transform.euler = kLeafClosed;
    sunLight->SetActive(false);
    s.flagWindow = kWindowClose;
    game().Save();
    PlaySound(rotate_02);
    TurnHandle(true);
  } else if (s.flagWindow == kWindowClose) {
    for (GameObject* leaf : window) leaf->transform.euler = kLeafOpen;
    sunLight->SetActive(true);
    s.flagWindow = kWindowOpen;
    game().Save();
    PlaySound(rotate_02);
    TurnHandle(false);
  }
}

void WindowHandle::TurnHandle(bool closing) {
  TweenManager& tweens = engine().tweens;
  // Each turn starts from rest, so closing and opening both spin the handle twice.
  handle->transform.euler.z = 0;
  const Vec3 target{0, 0, closing ? 720.0f : -720.0f};
  // The two panel poses differ in x alone (3.1 closed, 3.145 open), so moving x is enough to reach
  // either.
  const float panelX = closing ? kSocketPanelClosed.x : kSocketPanelOpen.x;
  Tween seq = tweens.Sequence().Link(handle).Link(socketPanel);
  seq.Insert(0, RotateTo(tweens, *handle, target, 1.0, RotateMode::Literal).SetEase(Ease::Linear));
  seq.Insert(0, MoveXTo(tweens, *socketPanel, panelX, 1.0).SetEase(Ease::Linear));
  Held(handleTween_, seq, kHandleHold);
}

}  // namespace paw
