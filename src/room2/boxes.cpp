// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/boxes.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

// Works the four lids from the words in flag_room2_Box: kLock, kClose and kOpen. A click from a
// box's close-up picks its action by that word; opening or shutting writes the new word and saves
// it without waiting for the lid's animation to end. EnableContents then makes the contents
// tappable or not to match. ShowUnlocked leaves the word alone: its caller sets kClose first, and
// SpringLid checks it before moving the lid.
constexpr Vec3 kLidOpen[4] = {{280, 0, 0}, {280, 0, 0}, {80, 0, 0}, {80, 0, 0}};
// Boxes 0 and 1 tilt the opposite way to boxes 2 and 3. In the tables of angles 280 is the same
// pose as -80 and 350 the same as -10, mirroring the 80 and 10 of the other pair.
constexpr Vec3 kLidRattle[4] = {{-1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
// An unlocked lid springs up a little and drops back, so that the player sees it give.
constexpr Vec3 kLidSpring[4] = {{350, 0, 0}, {350, 0, 0}, {10, 0, 0}, {10, 0, 0}};
// When the lid of a box just unlocked springs: the camera has come back to the box.
constexpr double kLidSpringsAt = 1.7;
constexpr Place kBoxView[4] = {Place::Box0, Place::Box1, Place::Box2, Place::Box3};
// The close-ups of a box from which its lid is within reach.
bool AtBox(Place at, int num) {
  static const std::vector<Place> kViews[4] = {{Place::Box0},
                                               {Place::Box1, Place::Box1Key, Place::Box1Zoom},
                                               {Place::Box2, Place::Box2Zoom},
                                               {Place::Box3, Place::Box3Zoom}};
  // The index is not checked here, so num must already be 0 to 3, as OnClickBoxCover makes sure.
  const auto& views = kViews[num];
  return std::find(views.begin(), views.end(), at) != views.end();
}

}  // namespace

void Boxes::Declare(Declarations& d) {
  d.Refs("boxCover", boxCover);
  for (int i = 0; i < 4; ++i) {
    d.Refs("box" + std::to_string(i) + "Contents", boxContents[i], Declarations::Need::Optional);
  }
}

void Boxes::Start() {
  for (int i = 0; i < 4; ++i) {
    if (save().flag_room2_Box[i] == kOpen) boxCover[i]->transform.euler = kLidOpen[i];
    EnableContents(i);
  }
}

void Boxes::OnClickBoxCover(int num) {
  if (num < 0 || num > 3) return;
  // A lid is worked from its box's close-ups.
  if (!AtBox(At(), num)) {
    // Only the default view leads to a box; from any other view that is not one of its close-ups,
    // the click does nothing.
    if (At() == Place::Default) view().MoveCameraPosition(kBoxView[num]);
    return;
  }
  DoorState& state = save().flag_room2_Box[num];
  GameObject& lid = *boxCover[num];
  TweenManager& tweens = engine().tweens;
  // Stops whatever this lid was doing, so that two tweens never pull it towards different angles.
  lidTween_[num].Kill();
  if (state == kLock) {
    PlaySound(lock_00);
    game().DisplayMessage("開かない", "It won't open.");
    lidTween_[num] = tweens.Sequence();
    lidTween_[num]
        .Append(RotateTo(tweens, lid, kLidRattle[num], 0.1))
        .Append(RotateTo(tweens, lid, {0, 0, 0}, 0.1))
        .Link(&lid);
  } else if (state == kClose) {
    PlaySound(close_00);
    state = kOpen;
    SaveRecord();
    lidTween_[num] = RotateTo(tweens, lid, kLidOpen[num], 0.6);
    // Must come after the new state is written, because EnableContents reads the record and not
    // the angle of the lid. The contents can thus be tapped as soon as the lid starts to rise.
    EnableContents(num);
  } else {
    state = kClose;
    SaveRecord();
    EnableContents(num);
    // The sound waits until the lid has come down, whereas opening plays it at the start.
    lidTween_[num] = RotateTo(tweens, lid, {0, 0, 0}, 0.6).OnComplete([] { PlaySound(close_00); });
  }
}

// Input pauses at once; at 0.8 s the camera goes to the viewpoint and input returns, and at 1.7 s
// the lid springs. The sequence is linked to the room's own object, not to the lid.
void Boxes::ShowUnlocked(int num, Place viewpoint) {
  game().ShowAccentEffects("unlock");
  game().PauseEventSystems();
  unlockTween_.Kill();
  unlockTween_ = engine().tweens.Sequence();
  unlockTween_
      .InsertCallback(0.8,
                      [this, viewpoint] {
                        view().MoveCameraPosition(viewpoint);
                        game().ReturnEventSystems();
                      })
      .InsertCallback(kLidSpringsAt, [this, num] { SpringLid(num); })
      .Link(&host());
}

// The player has 0.9 s between the return of input and this call. The IsActive test covers a lid
// opened and shut again in that time: its word is kClose once more, but it may still be falling.
void Boxes::SpringLid(int num) {
  // A lid the player has already opened is left alone.
  if (save().flag_room2_Box[num] != kClose || lidTween_[num].IsActive()) return;
  GameObject& lid = *boxCover[num];
  TweenManager& tweens = engine().tweens;
  PlaySound(kacha);
  lidTween_[num] = tweens.Sequence();
  lidTween_[num]
      .Append(RotateTo(tweens, lid, kLidSpring[num], 0.15))
      .Append(RotateTo(tweens, lid, {0, 0, 0}, 0.35).SetEase(Ease::OutBounce))
      .Link(&lid);
}

void Boxes::EnableContents(int box) {
  const bool open = save().flag_room2_Box[box] == kOpen;
  for (GameObject* o : boxContents[box]) {
    if (o->tapTarget) o->tapTarget->enabled = open;
  }
}

}  // namespace paw
