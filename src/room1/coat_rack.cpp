// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/coat_rack.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/others_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Answers taps on the coat rack's sticks, hook and ribbon. A tap is weighed against the saved item
// words and the selected item, and ends in a camera move, a refusal, or GameManager calls that
// spend and give items. A stick goes from fixed to oiled to taken; with both taken, JoinSticks
// merges them, and the long stick then accepts the hook. The one save word written directly here
// is kStickOiled.
constexpr std::string_view kRibbonHold = "Others.Ribbon";

}  // namespace

void CoatRack::Declare(Declarations& d) {
  d.Ref("stick1", stick1);
  d.Ref("stick2", stick2);
  d.Ref("hat_ribbon", hat_ribbon);
}

void CoatRack::OnClickStick(const std::string& itemName) {
  SaveData& s = save();
  const std::string& item = game().selectItem;
  if (itemName == Item::Stick1) {
    if (s.itemStick1 == kStickFixed || s.itemStick1 == kStickOiled) {
      CoatRackStick(stick1, s.itemStick1, "stick1", {330, 0, 0}, "固くて外せない",
                    "The screws are too tight to remove.");
    } else if (s.itemStick1 == kStickTaken && item == Item::Stick2) {
      JoinSticks();
    } else if (s.itemStick1 == kStickLong && item == Item::Hook) {
      TouchIcon("hook");
      game().UsedItemAction("hook");
      game().GetItemActions("stick1");
    }
  } else if (itemName == Item::Stick2) {
    if (s.itemStick2 == kStickFixed || s.itemStick2 == kStickOiled) {
      CoatRackStick(stick2, s.itemStick2, "stick2", {30, 0, 0}, "ネジがうまく回らない",
                    "The screw does not turn properly.");
    } else if (s.itemStick2 == kStickTaken && item == Item::Stick1 && s.itemStick1 == kStickTaken) {
      JoinSticks();
    }
  } else if (itemName == Item::Ribbon) {
    if (s.itemRibbon != ItemState::kNone) return;
    if (at() == Place::Default) {
      view().MoveCameraPosition(Place::CoatRack);
      return;
    }
    if (at() != Place::CoatRack) return;
    if (item == Item::Scissors) {
      game().UsedItemAction("scissors");
      // The scissors are spent at once but the ribbon is given 0.6 s later. The wait is linked to
      // the host object, since its callback uses this part.
      Tween wait = engine().tweens.DelayedCall(
          0.6, [this] { game().GetItemActions("ribbon"); }, true);
      wait.Link(&host());
      Held(ribbonTween_, wait, kRibbonHold);
    } else if (hat_ribbon) {
      TweenManager& tweens = engine().tweens;
      ribbonTween_.Kill();
      // Back to rest first, so that a tap in mid-wobble starts the 20 degree tilt from zero.
      hat_ribbon->transform.euler = {0, 0, 0};
      ribbonTween_ =
          tweens.Sequence()
              .Link(hat_ribbon)
              .Append(RotateTo(tweens, *hat_ribbon, {20, 0, 0}, 0.1).SetEase(Ease::OutBounce))
              .Append(RotateTo(tweens, *hat_ribbon, {0, 0, 0}, 0.2).SetEase(Ease::OutBounce));
      game().DisplayMessage("しっかり縫い付けてある", "It is sewn on.");
    } else {
      game().DisplayMessage("しっかり縫い付けてある", "It is sewn on.");
    }
  }
}

// Serves both sticks while they are fixed or oiled; word refers to the save record's own entry. An
// oiled stick is taken whatever item is selected, so that test comes before the oil and a second
// tap with the oil spends no more of it.
void CoatRack::CoatRackStick(GameObject* stick, ItemState& word, const std::string& itemName,
                             Vec3 restAngles, const char* refusalJp, const char* refusalEn) {
  if (at() == Place::Default) {
    view().MoveCameraPosition(Place::CoatRack);
    return;
  }
  if (at() != Place::CoatRack) return;
  if (word == kStickOiled) {
    game().GetItemActions(itemName);
    return;
  }
  if (game().selectItem == Item::Oil) {
    PlaySound(water_drop_02);
    // Set before the oil is spent, because UsedItemAction saves the record and the new state must
    // go with it.
    word = kStickOiled;
    game().UsedItemAction("oil");
    game().DisplayMessage("油を差した", "I inserted sewing machine oil.");
    return;
  }
  PlaySound(wrench_00);
  game().DisplayMessage(refusalJp, refusalEn);
  if (!stick) return;
  TweenManager& tweens = engine().tweens;
  stickTween_.Kill();
  // Rest is not zero here: stick 1 swings from {330, 0, 0} to {330, 0, 20} and back, 0.4 s in all.
  stick->transform.euler = restAngles;
  stickTween_ = tweens.Sequence()
                    .Link(stick)
                    .Append(RotateTo(tweens, *stick, restAngles + Vec3(0, 0, 20), 0.2))
                    .Append(RotateTo(tweens, *stick, restAngles, 0.2));
}

// selectItem names whichever stick was not tapped. Either way stick2 is the one spent, and the
// result is given under the name stick1.
void CoatRack::JoinSticks() {
  TouchIcon(game().selectItem);
  game().UsedItemAction("stick2");
  game().GetItemActions("stick1");
}

void CoatRack::OnClickHook() {
  const SaveData& s = save();
  // Only the joined stick takes the hook; a short one would skip the second stick.
  if (s.itemHook != ItemState::kGet || game().selectItem != Item::Stick1 ||
      s.itemStick1 != kStickLong) {
    return;
  }
  TouchIcon("stick1_long");
  game().UsedItemAction("hook");
  game().GetItemActions("stick1");
}

}  // namespace paw
