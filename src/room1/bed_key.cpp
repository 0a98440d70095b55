// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/bed_key.h"

#include "audio/sound_manager.h"
#include "inventory/item_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/others_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Handles taps on a key that passes through saved states. While it lies under the bed, the long
// stick marks it as pushed and plays the slide; a later tap on the pushed key collects it. The
// state is saved before the animation, which only shows the change.
constexpr std::string_view kKeyHold = "Others.Key";

}  // namespace

void BedKey::Declare(Declarations& d) {
  d.Ref("stickLongStage", stickLongStage);
  d.Ref("keyStage", keyStage);
}

void BedKey::Start() { stickLongStage->SetActive(false); }

void BedKey::OnClickKey() {
  if (at() != Place::Loft && at() != Place::Bed) return;
  SaveData& s = save();
  if (s.itemKey == kKeyPushed) {
    game().GetItemActions("key");
    return;
  }
  // From the loft view only a key already pushed out can be taken; reaching for it needs the bed
  // view.
  if (s.itemKey != kKeyUnderBed || at() != Place::Bed) return;
  const std::string& item = game().selectItem;
  if (item == Item::Stick1 && s.itemStick1 == kStickLong) {
    PlaySound(kosure);
    s.itemKey = kKeyPushed;
    game().Save();
    TouchIcon("stick1_long");
    TweenManager& tweens = engine().tweens;
    // The stick reaches in just past the key and draws it out.
    if (keyStage) stickLongStage->transform.position.z = keyStage->transform.position.z + 0.16f;
    stickLongStage->SetActive(true);
    Tween seq = tweens.Sequence().Link(stickLongStage);
    // Both slides start at 0 and last 1.5 seconds, so stick and key travel together, and the
    // callback appended after them hides the stick when they finish.
    seq.Insert(0, MoveZTo(tweens, *stickLongStage, 0.47f, 1.5));
    if (keyStage) seq.Link(keyStage).Insert(0, MoveZTo(tweens, *keyStage, kKeyPushedOut.z, 1.5));
    seq.AppendCallback([this] { stickLongStage->SetActive(false); });
    Held(keyTween_, seq, kKeyHold);
  } else if (item == Item::Stick1 || item == Item::Stick2) {
    // The first stick in its short form, or the second stick alone, gets a hint instead of the
    // plain refusal below.
    game().DisplayMessage("もう少し長ければ届きそう", "If only it were longer...");
  } else {
    game().DisplayMessage("手が届かない", "I can't reach it.");
  }
}

}  // namespace paw
