// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/chest.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/show_opened.h"
#include "room1/solutions.h"
#include "save/chapters.h"
#include "shell/dial.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Runs a chest with two lockable drawers, five books that trade places and a set of height dials.
// ChestPointerClick routes taps by camera place, to the drawers at the chest and to PullBooks at
// the books. A drawer's saved flag goes from locked to closed, then between closed and open; the
// key unlocks the first, and the dials checked in PointerUpDialReturn unlock the second. A book
// swap is animated by ChangeBookPos and recorded by SetBookStatus when the motion ends. Start must
// run first, since it records the slot positions and content offsets that the rest relies on.
constexpr float kDrawerShut = -2.541f;
constexpr float kDrawerOpen = -2.361f;
// Larger z is further out: the rattle moves a drawer 0.011 from shut, while fully open is 0.18.
constexpr float kDrawerRattle = -2.53f;
// Where drawer 2 stands once its lock has let go: ajar, until it is pulled open.
constexpr float kDrawerAjar = -2.49f;
// Book depths by book index (not by slot): pushed in, and pulled out 0.1 further.
constexpr std::array<float, 5> kBookDepth{0, 0, 0.017f, 0.012f, 0.012f};
constexpr float kBookPull = 0.1f;
// The book dials slide to three heights, low, middle and high, and rest in the middle.
constexpr int kDialMiddle = 1;
constexpr Dial kBookDial{.stops = room1_solutions::kBookDialHeights,
                         .perStop = 0.027,
                         .axis = Dial::Axis::Y,
                         .motion = Dial::Motion::Slide,
                         .origin = -0.017,
                         .wraps = false,
                         .rest = kDialMiddle};
// A solution that the dial cannot show stops the build instead of leaving a puzzle nobody can
// solve.
static_assert(kBookDial.CanShow(room1_solutions::kBookDials));
constexpr int kMissingBook = 2;
// The missing book enters 0.1 in front of its resting depth of 0.017, the same distance as a
// pulled book.
const Vec3 kMissingBookStart{0, 0.295f, 0.117f};
constexpr double kBookTime = 0.4;
constexpr double kDrawerTime = 0.6;
const char* const kHold = "Chest";

// The slot a `bookStatus` entry names, without its pull suffix; -1 when it names none.
int SlotOf(std::string entry) {
  if (entry.size() >= kBookPulled.size() &&
      entry.compare(entry.size() - kBookPulled.size(), kBookPulled.size(), kBookPulled) == 0) {
    entry.resize(entry.size() - kBookPulled.size());
  }
  // Exactly one digit from 0 to 4 is accepted, so an empty or longer entry gives -1.
  if (entry.size() != 1 || entry[0] < '0' || entry[0] > '4') return -1;
  return entry[0] - '0';
}

std::string StripPull(const std::string& entry) {
  const int slot = SlotOf(entry);
  // An entry that names no slot is returned unchanged.
  return slot < 0 ? entry : std::to_string(slot);
}

}  // namespace

void Chest::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("touchManager", touchManager);
  d.Ref("chestDrawer1", chestDrawer1);
  d.Ref("chestDrawer2", chestDrawer2);
  d.Ref("key", key);
  d.Refs("book", book);
  d.Ref("book2Mesh", book2Mesh);
  d.Refs("dials", dials, room1_solutions::kBookDials.size());
  d.Ref("dialReturn", dialReturn);
  d.Ref("bookDialCol", bookDialCol);
  d.Refs("drawer1Contents", drawer1Contents, Declarations::Need::Optional);
  d.Refs("drawer2Contents", drawer2Contents, Declarations::Need::Optional);
  d.Handler("ChestPointerClick", [this](const std::string& name) { ChestPointerClick(name); });
  d.Handler("PointerDownDial", [this](int n) { PointerDownDial(n); });
  d.Handler("PointerUpDial", [this](int n) { PointerUpDial(n); });
  d.Handler("PointerDownDialReturn", [this] { PointerDownDialReturn(); });
  d.Handler("PointerUpDialReturn", [this] { PointerUpDialReturn(); });
}

void Chest::Start() {
  SaveData& s = gameManager->saveData;
  // Indexes 0 to 4 must exist even when fewer books are set; the gaps are null and are checked
  // before use.
  book.resize(5, nullptr);
  for (size_t i = 0; i < book.size(); ++i) {
    // All slot positions are read before any book moves. In a single loop, a book moved early
    // could overwrite the x of a slot still to be read.
    if (book[i]) slotX[i] = book[i]->transform.position.x;
  }
  // A book pulled out when the game stopped stands pushed in again.
  for (size_t i = 0; i < book.size(); ++i) {
    s.bookStatus[i] = StripPull(s.bookStatus[i]);
    // The index is the book and the entry is its slot: "3" at index 0 puts book 0 at the x where
    // book 3 was placed.
    const int slot = SlotOf(s.bookStatus[i]);
    if (slot >= 0 && book[i]) book[i]->transform.position.x = slotX[slot];
  }
  for (size_t j = 0; j < dials.size(); ++j) kBookDial.Place(*dials[j], s.bookDialPos[j]);
  if (book2Mesh->mesh) book2Mesh->mesh->enabled = s.itemBook == ItemState::kUsed;
  const DoorState* flags[2] = {&s.flagChest1, &s.flagChest2};
  for (int i = 0; i < 2; ++i) {
    for (GameObject* c : Contents(i)) {
      // The offset is taken while the drawer's contents are still where they were placed. An item
      // at -2.5 gets 0.041 and stands at -2.32 when the drawer is open. A null item gets 0 so that
      // the indexes of both lists stay aligned.
      contentDepth[i].push_back(c ? c->transform.position.z - kDrawerShut : 0);
    }
    const bool open = *flags[i] == kChestOpen;
    // An open drawer stands pulled out, at its own height and across the chest as placed.
    if (open) PlaceDrawer(i, kDrawerOpen);
    EnableContents(i, open);
  }
  // An open drawer 2 stands in front of the dials: they wait until it is shut.
  if (s.flagChest2 == kChestOpen) EnableBookDials(false);
  // Once the first drawer is unlocked, the key stays visible in its turned position, the one the
  // unlocking tween ends in.
  key->SetActive(s.flagChest1 != kChestLock);
  if (s.flagChest1 != kChestLock) key->transform.euler = {0, 0, 0};
}

Place Chest::Location() const { return mainCtrl->cameraLocation; }

void Chest::EnableBookDials(bool enabled) {
  if (bookDialCol->tapTarget) bookDialCol->tapTarget->enabled = enabled;
}

void Chest::ChestPointerClick(const std::string& btnName) {
  const Place at = Location();
  if (btnName == "drawer1" || btnName == "drawer2") {
    // From the overview, the books or the dials a drawer leads back to the chest.
    if (at == Place::Default || at == Place::Books || at == Place::BookDial) {
      return mainCtrl->MoveCameraPosition(Place::Chest);
    }
    if (at != Place::Chest) return;
    return btnName == "drawer1" ? ClickDrawer1() : ClickDrawer2();
  }
  for (int n = 0; n < 5; ++n) {
    if (btnName != "book" + std::to_string(n)) continue;
    // From the overview the camera's own redirect steps up to the chest first.
    if (at == Place::Chest || at == Place::Default)
      return mainCtrl->MoveCameraPosition(Place::Books);
    if (at == Place::Books) PullBooks(n);
    return;
  }
}

std::vector<GameObject*>& Chest::Contents(int index) {
  return index == 0 ? drawer1Contents : drawer2Contents;
}

void Chest::EnableContents(int index, bool enabled) {
  for (GameObject* c : Contents(index)) {
    if (c && c->tapTarget) c->tapTarget->enabled = enabled;
  }
}

// Sets at once what MoveDrawer animates: the drawer goes to `z` and each item keeps its own offset
// from it.
void Chest::PlaceDrawer(int index, float z) {
  GameObject& drawer = index == 0 ? *chestDrawer1 : *chestDrawer2;
  drawer.transform.position.z = z;
  const std::vector<GameObject*>& contents = Contents(index);
  for (size_t c = 0; c < contents.size(); ++c) {
    if (contents[c]) contents[c]->transform.position.z = z + contentDepth[index][c];
  }
}

Tween Chest::MoveDrawer(int index, float z, double duration) {
  GameObject& drawer = index == 0 ? *chestDrawer1 : *chestDrawer2;
  TweenManager& tweens = engine().tweens;
  // The drawer's move is appended first so that each item's Join lines up with it and all of them
  // slide together. Linking every object ends the whole move if one of them is destroyed.
  Tween move = tweens.Sequence().Append(MoveZTo(tweens, drawer, z, duration)).Link(&drawer);
  const std::vector<GameObject*>& contents = Contents(index);
  for (size_t c = 0; c < contents.size(); ++c) {
    if (!contents[c]) continue;
    move.Join(MoveZTo(tweens, *contents[c], z + contentDepth[index][c], duration))
        .Link(contents[c]);
  }
  return move;
}

void Chest::SlideDrawer(int index, float z) {
  // The running move is stopped where it is, so a quick second tap slides the drawer back from its
  // current position.
  drawerTween[index].Kill();
  drawerTween[index] = MoveDrawer(index, z, kDrawerTime);
  // Contents become tappable when the drawer starts to open, and stop being so when it starts to
  // shut. The exact comparison works because callers pass the constants themselves.
  EnableContents(index, z == kDrawerOpen);
}

void Chest::RattleDrawer(int index) {
  TweenManager& tweens = engine().tweens;
  drawerTween[index].Kill();
  // The drawer comes out for 0.1 seconds and falls back in 0.2; neither the saved flag nor the
  // contents' tap targets change.
  drawerTween[index] = tweens.Sequence()
                           .Append(MoveDrawer(index, kDrawerRattle, 0.1))
                           .Append(MoveDrawer(index, kDrawerShut, 0.2));
}

void Chest::ClickDrawer1() {
  SaveData& s = gameManager->saveData;
  if (s.flagChest1 == kChestLock) {
    // The key only unlocks; opening the drawer takes another tap.
    if (gameManager->selectItem == Item::Key) {
      PlaySound(unlock_se);
      // Spending the key saves the record, the unlocked drawer with it.
      s.flagChest1 = kChestClose;
      gameManager->UsedItemAction("key");
      key->SetActive(true);
      keyTween.Kill();
      keyTween = RotateTo(engine().tweens, *key, {0, 0, 0}, 0.6);
      return;
    }
    PlaySound(lock_00);
    gameManager->DisplayMessage("開かない", "It won't open.");
    return RattleDrawer(0);
  }
  if (s.flagChest1 == kChestClose) {
    gameManager->ShowGetPhotoAction(3);
    PlaySound(drawer);
    s.flagChest1 = kChestOpen;
    gameManager->Save();
    return SlideDrawer(0, kDrawerOpen);
  }
  if (s.flagChest1 == kChestOpen) {
    PlaySound(drawer_close);
    s.flagChest1 = kChestClose;
    gameManager->Save();
    SlideDrawer(0, kDrawerShut);
  }
}

void Chest::ClickDrawer2() {
  SaveData& s = gameManager->saveData;
  // No item opens this lock; it is released by the dials in PointerUpDialReturn.
  if (s.flagChest2 == kChestLock) {
    PlaySound(lock_00);
    gameManager->DisplayMessage("開かない", "It won't open.");
    return RattleDrawer(1);
  }
  if (s.flagChest2 == kChestClose) {
    PlaySound(drawer);
    EnableBookDials(false);
    s.flagChest2 = kChestOpen;
    gameManager->Save();
    return SlideDrawer(1, kDrawerOpen);
  }
  if (s.flagChest2 == kChestOpen) {
    PlaySound(drawer_close);
    EnableBookDials(true);
    s.flagChest2 = kChestClose;
    gameManager->Save();
    SlideDrawer(1, kDrawerShut);
  }
}

// Works in stages: the missing book has to be put back before any other can be moved. After that a
// first tap pulls a book out, a tap on the same book pushes it in, and a tap on another one swaps
// the two.
void Chest::PullBooks(int bookNum) {
  SaveData& s = gameManager->saveData;
  GameObject* const target = book[bookNum];
  if (!target) return;
  TweenManager& tweens = engine().tweens;
  if (s.itemBook == ItemState::kGet && gameManager->selectItem == Item::Book) {
    gameManager->UsedItemAction("book");
    GameObject& missing = *book[kMissingBook];
    bookTween.Kill();
    bookTween = tweens.Sequence();
    // The book is placed and shown when the sequence starts, just before its first step moves it
    // in.
    bookTween.OnStart([this, &missing] {
      PlaySound(bookshelf_00);
      missing.transform.position = kMissingBookStart;
      if (book2Mesh->mesh) book2Mesh->mesh->enabled = true;
    });
    bookTween.Append(MoveZTo(tweens, missing, kBookDepth[kMissingBook], kBookTime))
        .Link(&missing)
        .HoldInput(engine().dispatcher, kHold);
    return;
  }
  if (s.itemBook != ItemState::kUsed) {
    gameManager->DisplayMessage("本が一冊抜けている", "One book is missing.");
    return;
  }
  PlaySound(bookshelf_00);
  // A different book is already out, so this tap names the one it trades places with.
  if (isPulling && bookNum != beforeMove) {
    afterMove = bookNum;
    return ChangeBookPos();
  }
  bookTween.Kill();
  if (isPulling) {
    bookTween = MoveZTo(tweens, *target, kBookDepth[bookNum], kBookTime);
    isPulling = false;
    s.bookStatus[bookNum] = StripPull(s.bookStatus[bookNum]);
    return;
  }
  beforeMove = bookNum;
  currentPos = target->transform.position;
  // The book may still be sliding when it is tapped, so its resting depth comes from the table and
  // not from its current z.
  currentPos.z = kBookDepth[bookNum];
  isPulling = true;
  bookTween = MoveZTo(tweens, *target, kBookDepth[bookNum] + kBookPull, kBookTime);
  // Pulling alone is not saved: the entry travels with the next save.
  s.bookStatus[bookNum] = StripPull(s.bookStatus[bookNum]) + std::string(kBookPulled);
}

void Chest::ChangeBookPos() {
  GameObject& pulled = *book[beforeMove];
  GameObject& partner = *book[afterMove];
  // Depth belongs to the book and not to the slot, so the pulled book returns to its own depth in
  // its new place.
  const float depth = kBookDepth[beforeMove];
  newPos = partner.transform.position;
  isPulling = false;
  TweenManager& tweens = engine().tweens;
  // Stops the pull if it is still running, so that two tweens do not move the same book.
  bookTween.Kill();
  bookTween = tweens.Sequence();
  // The pulled book slides across in 0.4 seconds while its partner passes behind it in 0.2; then
  // the pulled one is pushed in, and the swap is recorded at 0.8. Holding input keeps further taps
  // from changing `beforeMove` and `afterMove` before the callback reads them. If the sequence is
  // killed early, the callback does not run and the saved order stays as it was.
  bookTween.HoldInput(engine().dispatcher, kHold)
      .Append(MoveXTo(tweens, pulled, newPos.x, kBookTime))
      .Join(MoveXTo(tweens, partner, currentPos.x, 0.2))
      .Append(MoveZTo(tweens, pulled, depth, kBookTime))
      .AppendCallback([this] { SetBookStatus(); })
      .Link(&pulled)
      .Link(&partner);
}

void Chest::SetBookStatus() {
  SaveData& s = gameManager->saveData;
  // The pull mark is removed before the swap, or it would pass to the partner. With book 0 in slot
  // 0 and book 3 in slot 3, the entries become "3" at index 0 and "0" at index 3.
  s.bookStatus[beforeMove] = StripPull(s.bookStatus[beforeMove]);
  std::swap(s.bookStatus[beforeMove], s.bookStatus[afterMove]);
  gameManager->Save();
}

void Chest::PointerDownDial(int) {
  if (touchManager) touchManager->PointerDownInputStart();
}

void Chest::PointerUpDial(int btnNum) {
  if (btnNum < 0 || btnNum >= static_cast<int>(dials.size())) return;
  SaveData& s = gameManager->saveData;
  if (touchManager) touchManager->PointerUpInputEnd();
  // Without a touch manager, each release counts as a plain tap and no dial turns.
  const Swipe direction = touchManager ? touchManager->Direction : Swipe::Touch;
  if (direction == Swipe::Down || direction == Swipe::Up) {
    // A downward swipe goes one stop down and an upward swipe one stop up; the new position is
    // saved straight away.
    kBookDial.Turn(engine().tweens, s.bookDialPos[btnNum], direction == Swipe::Down ? -1 : 1,
                   *dials[btnNum], dialTween[btnNum], kBookTime);
    gameManager->Save();
    PlaySound(dial_00);
    return;
  }
  if (direction == Swipe::Touch) {
    // A tap turns nothing; it shows how to swipe, but only while there is still a lock to solve.
    if (s.flagChest2 == kChestLock) gameManager->ShowFlickEffects("upDown");
    return;
  }
  // Other swipes make the dial's sound and leave its position alone.
  PlaySound(dial_00);
}

void Chest::PointerDownDialReturn() {
  returnTween.Kill();
  returnTween = ScaleTo(engine().tweens, *dialReturn, {1, 1, 0.1f}, 0.1);
}

void Chest::PointerUpDialReturn() {
  SaveData& s = gameManager->saveData;
  PlaySound(switch_00);
  // Once the drawer is unlocked, the button only clicks and springs back.
  if (s.flagChest2 == kChestLock) {
    if (s.itemMemo != ItemState::kNone &&
        kBookDial.Reads(s.bookDialPos, room1_solutions::kBookDials)) {
      // The chapter and the unlocked drawer are one step, saved once.
      s.gameChapter = chapter::kDrawer2Unlocked;
      // The drawer is recorded as closed although it is shown ajar, 0.051 out from shut, so the
      // next tap on it opens it fully.
      s.flagChest2 = kChestClose;
      gameManager->Save();
      gameManager->ShowAccentEffects("unlock");
      TweenManager& tweens = engine().tweens;
      drawerTween[1].Kill();
      drawerTween[1] =
          ShowWhatOpened(*mainCtrl, Place::BookDial, Place::Chest,
                         tweens.Sequence()
                             .AppendCallback([] { PlaySound(drawer); })
                             .Append(MoveDrawer(1, kDrawerAjar, 0.3).SetEase(Ease::OutBack)));
    } else {
      // Without the memo's clue even the right heights are only a guess: they fall back.
      ResetDials();
    }
  }
  // Reached on every path, so the button pressed flat by PointerDownDialReturn returns to full
  // size whatever the dials read.
  returnTween.Kill();
  returnTween = ScaleTo(engine().tweens, *dialReturn, {1, 1, 1}, 0.1);
}

void Chest::ResetDials() {
  SaveData& s = gameManager->saveData;
  for (size_t j = 0; j < dials.size(); ++j) {
    // The stored position changes at once while the model glides for 0.4 seconds, so a check made
    // meanwhile already reads the middle. Nothing is saved here; the reset goes out with the next
    // save.
    s.bookDialPos[j] = kDialMiddle;
    dialTween[j].Kill();
    dialTween[j] = kBookDial.MoveTo(engine().tweens, *dials[j], kDialMiddle, kBookTime);
  }
}

}  // namespace paw
