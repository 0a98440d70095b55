// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/pet_stand.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/others_words.h"
#include "room1/show_opened.h"
#include "save/chapters.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Runs the pet-food stand from one saved word, `flagPetFoodStand`, which counts the bones and then
// tells whether the freed drawer is shut or open. Start poses the scene from that word; a tap
// moves the camera, slides the drawer, rattles it or lays a bone. The drawer's contents follow it
// by offsets taken in Start, so Start must run before any slide.
constexpr std::string_view kBoneHold = "Others.Bone";
constexpr float kDrawerShut = -0.076f;
// Where the drawer stands once the third bone has freed it, until it is pulled open.
constexpr float kDrawerAjar = -0.1f;
constexpr float kDrawerOpen = -0.2f;

// Any of the three bones will do, as the slots fill in a fixed order.
bool IsBone(const std::string& item) {
  return item == Item::Bone1 || item == Item::Bone2 || item == Item::Bone3;
}

}  // namespace

void PetStand::Declare(Declarations& d) {
  d.Ref("petFoodDrawer", petFoodDrawer);
  d.Refs("petFoodDrawerContents", petFoodDrawerContents, Declarations::Need::Optional);
  d.Refs("bonePiece", bonePiece);
}

void PetStand::Start() {
  const SaveData& s = save();
  // The contents keep their place in the drawer as the scene sets them in the shut drawer.
  for (GameObject* c : petFoodDrawerContents) {
    // A missing object still gets an offset of 0, so that both lists keep the same indexes. The
    // offsets are measured before the drawer is moved below.
    contentOffset_.push_back(c ? c->transform.position.x - petFoodDrawer->transform.position.x : 0);
  }
  const bool unlocked = s.flagPetFoodStand == kStandOpen || s.flagPetFoodStand == kStandClose;
  // A freed drawer that was left ajar comes back fully shut, since the record has only shut and
  // open.
  if (unlocked) PlaceStandDrawer(s.flagPetFoodStand == kStandOpen ? kDrawerOpen : kDrawerShut);
  for (GameObject* c : petFoodDrawerContents) {
    if (c && c->tapTarget) c->tapTarget->enabled = s.flagPetFoodStand == kStandOpen;
  }
  const bool set1 = s.flagPetFoodStand == kStandSet1;
  const bool set2 = s.flagPetFoodStand == kStandSet2;
  for (size_t i = 0; i < bonePiece.size(); ++i) {
    // With kStandSet2 pieces 0 and 1 show, with kStandSet1 only piece 0, and an unlocked drawer
    // shows them all.
    const bool shown = unlocked || (i == 0 && (set1 || set2)) || (i == 1 && set2);
    bonePiece[i]->SetActive(shown);
  }
}

void PetStand::PlaceStandDrawer(float x) {
  petFoodDrawer->transform.position.x = x;
  for (size_t c = 0; c < petFoodDrawerContents.size(); ++c) {
    if (petFoodDrawerContents[c])
      petFoodDrawerContents[c]->transform.position.x = x + contentOffset_[c];
  }
}

Tween PetStand::SlideStandDrawer(float x, double duration) {
  TweenManager& tweens = engine().tweens;
  Tween move =
      tweens.Sequence().Append(MoveXTo(tweens, *petFoodDrawer, x, duration)).Link(petFoodDrawer);
  for (size_t c = 0; c < petFoodDrawerContents.size(); ++c) {
    GameObject* content = petFoodDrawerContents[c];
    if (!content) continue;
    move.Join(MoveXTo(tweens, *content, x + contentOffset_[c], duration)).Link(content);
    // Takes effect when the slide is built, not when it ends. The exact comparison holds because
    // callers pass the constant itself; the ajar and rattle positions leave the contents out of
    // reach.
    if (content->tapTarget) content->tapTarget->enabled = x == kDrawerOpen;
  }
  return move;
}

void PetStand::OnClickPetFoodDrawer() {
  if (at() != Place::PetFoodStand) {
    view().MoveCameraPosition(Place::PetFoodStand);
    return;
  }
  SaveData& s = save();
  TweenManager& tweens = engine().tweens;
  if (s.flagPetFoodStand == kStandOpen) {
    PlaySound(drawer_close_01);
    // The new state is saved before the slide starts, so a tap during the 0.6 seconds already acts
    // on it and turns the drawer back.
    s.flagPetFoodStand = kStandClose;
    game().Save();
    drawerTween_.Kill();
    drawerTween_ = SlideStandDrawer(kDrawerShut, 0.6);
  } else if (s.flagPetFoodStand == kStandClose) {
    PlaySound(drawer_01);
    game().ShowGetPhotoAction(6);
    s.flagPetFoodStand = kStandOpen;
    game().Save();
    drawerTween_.Kill();
    drawerTween_ = SlideStandDrawer(kDrawerOpen, 0.6);
  } else if (!IsBone(game().selectItem)) {
    PlaySound(lock_00);
    drawerTween_.Kill();
    // A rattle cut short could leave the drawer off its place, so it is set shut before the next
    // one pulls it from -0.076 to -0.086 and back.
    PlaceStandDrawer(kDrawerShut);
    drawerTween_ = tweens.Sequence()
                       .Append(SlideStandDrawer(-0.086f, 0.1))
                       .Append(SlideStandDrawer(kDrawerShut, 0.2));
  } else {
    SetBone();
  }
}

void PetStand::SetBone() {
  // The next free slot, whichever bone fills it.
  struct Slot {
    PetFoodStand before;
    PetFoodStand after;
  };
  // Each row leads from one count to the next: at kStandSet1 the search stops at slot 1, shows the
  // second piece and records kStandSet2.
  static constexpr Slot kSlots[] = {
      {kStandEmpty, kStandSet1}, {kStandSet1, kStandSet2}, {kStandSet2, kStandClose}};
  SaveData& s = save();
  size_t slot = 0;
  while (slot < std::size(kSlots) && s.flagPetFoodStand != kSlots[slot].before) ++slot;
  // With no row for the current word, or no piece for the slot, the bone stays unspent.
  if (slot == std::size(kSlots) || slot >= bonePiece.size()) return;
  s.flagPetFoodStand = kSlots[slot].after;
  const bool unlocked = s.flagPetFoodStand == kStandClose;
  if (unlocked) {
    // The chapter depends on what was found before the drawer: remote and clay together come
    // first, then a used hook, else kHookFound.
    int next = chapter::kHookFound;
    if (s.itemRemote != ItemState::kNone && s.itemClay != ItemState::kNone) {
      next = chapter::kRemoteFound;
    } else if (s.itemHook == ItemState::kUsed) {
      next = chapter::kRemoteMissing;
    }
    game().ChangeGameChapter(next);
  }
  TouchIcon("bone");
  game().UsedItemAction(game().selectItem);

  TweenManager& tweens = engine().tweens;
  GameObject& bone = *bonePiece[slot];
  bone.SetActive(true);
  PlaySound(wood_pachi);
  bone.transform.position.x = -0.045f;
  Tween seq = tweens.Sequence().Link(&bone);
  seq.Append(MoveXTo(tweens, bone, -0.018f, 0.4));
  if (unlocked) {
    // Once the accent fades, the freed drawer springs ajar before the player's eyes.
    seq.AppendCallback([this] { game().ShowAccentEffects("unlock"); })
        .AppendInterval(kUnlockAccentTime)
        .AppendCallback([] { PlaySound(drawer_01); })
        .Append(SlideStandDrawer(kDrawerAjar, 0.3).SetEase(Ease::OutBack));
  }
  // Input stays held for 0.4 seconds after an ordinary bone, and for 0.4 + 1.4 + 0.3 = 2.1 seconds
  // after the third.
  Held(drawerTween_, seq, kBoneHold);
}

}  // namespace paw
