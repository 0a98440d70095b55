// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey's checks catch each fault they are there for, and stay quiet on a sound game.

#include <cmath>
#include <functional>
#include <limits>

#include "monkey/monkey.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw::testing {
namespace {

// Tests the monkey's watch by breaking a running game on purpose and reading what the watch says.
// A check returns an empty string while all is well and a message otherwise, so each test first
// sees silence and then looks for the expected words. The last tests cover the order of chapters
// and the repeatability of a whole run.
class MonkeyChecks : public GameFixture {
 protected:
  // Room 1 with the book in the bar, at chapter 10.
  void StartRoom1() {
    SaveData record = Played();
    record.gameSceneName = "GameScene";
    record.gameChapter = 10;
    // The book is the carried item that the bar and selection faults are played on, and chapter 10
    // leaves room for a step back to 9.
    record.itemBook = ItemState::kGet;
    Play(record);
  }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  // Goes through every object, so with a shared name the last one met wins, and null comes back
  // when there is none. Callers use the result directly, so the name must exist.
  GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    engine_->world.ForEach([&](GameObject& o) {
      if (o.name() == name) found = &o;
    });
    return found;
  }
};

TEST_F(MonkeyChecks, EachFaultIsCaught) {
  struct Row {
    const char* fault;
    std::function<void()> inject;
    // Each row names the one check that has to catch its fault, called through this member pointer
    // once the fault is in place.
    std::string (monkey::Watch::*check)();
    const char* reported;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {
      {"a camera at NaN", [&, this] { engine_->MainCamera()->transform.position.x = nan; },
       &monkey::Watch::AfterFrame, "camera not finite"},
      {"a camera turned to infinity",
       [&, this] {
         engine_->MainCamera()->transform.euler.y = std::numeric_limits<float>::infinity();
       },
       &monkey::Watch::AfterFrame, "camera not finite"},
      {"the chapter going back", [&, this] { gm().saveData.gameChapter = 9; },
       &monkey::Watch::AfterEvent, "chapter went back to 9"},
      {"a state word out of its set", [&, this] { gm().saveData.flagBox = DoorState::kClose; },
       &monkey::Watch::AfterEvent, "flagBox"},
      {"a dial digit out of its range", [&, this] { gm().saveData.dialSwitch[1] = 10; },
       &monkey::Watch::AfterEvent, "dialSwitch[1]"},
      {"a finger never lifted",
       [&, this] {
         Down({540, 900});
       },
       &monkey::Watch::AfterEvent, "pointer is still held"},
      {"an item in the bar that is spent", [&, this] { gm().saveData.itemBook = ItemState::kUsed; },
       &monkey::Watch::WhenSettled, "item book shows in the bar"},
      {"an item in the bar that still lies where it was found",
       [&, this] { gm().saveData.itemBook = ItemState::kNone; }, &monkey::Watch::WhenSettled,
       "item book shows in the bar"},
      {"an item still selected once it is spent",
       [&, this] {
         // The button is hidden first so that the bar agrees with the spent book and the selection
         // alone is wrong; the message must then be about the hand and not the bar.
         Named("itemBtn_book")->SetActive(false);
         gm().selectItem = "book";
         gm().saveData.itemBook = ItemState::kUsed;
       },
       &monkey::Watch::WhenSettled, "item book is in hand while the record has it \"used\""},
      {"one of a family of items in the bar, spent",
       [&, this] {
         // Bone2 is the middle element, with unspent bones on both sides, so a check that read the
         // wrong position would miss it.
         Named("itemBtn_bone2")->SetActive(true);
         gm().saveData.itemBone = {ItemState::kGet, ItemState::kUsed, ItemState::kGet};
       },
       &monkey::Watch::WhenSettled, "item bone2 shows in the bar while the record has it \"used\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    // Started again for every row, since the faults are never undone.
    StartRoom1();
    monkey::Watch watch(*engine_);
    // All three checks must be silent before the fault goes in; otherwise a message found
    // afterwards would not prove that the fault caused it.
    ASSERT_EQ(watch.AfterFrame(), "");
    ASSERT_EQ(watch.AfterEvent(), "");
    ASSERT_EQ(watch.WhenSettled(), "");
    row.inject();
    const std::string found = (watch.*row.check)();
    // Looks for a part of the message only, and prints the whole of it on failure. An empty answer
    // fails too.
    EXPECT_NE(found.find(row.reported), std::string::npos) << found;
  }
}

TEST_F(MonkeyChecks, InputHeldPastTheBoundIsCaughtAndAReleaseForgivesIt) {
  StartRoom1();
  monkey::Watch watch(*engine_);
  engine_->dispatcher.Hold("test");
  // The bound itself is still allowed: only the call after kMaxHeldFrames silent ones reports. No
  // frames are played here, as the watch counts its own calls.
  for (int i = 0; i < monkey::Watch::kMaxHeldFrames; ++i) ASSERT_EQ(watch.AfterFrame(), "") << i;
  engine_->dispatcher.Release("test");
  EXPECT_EQ(watch.AfterFrame(), "");
  engine_->dispatcher.Hold("test");
  // The full allowance again shows that the release set the count back to zero; a count that
  // carried on would report within this loop.
  for (int i = 0; i < monkey::Watch::kMaxHeldFrames; ++i) ASSERT_EQ(watch.AfterFrame(), "") << i;
  EXPECT_NE(watch.AfterFrame().find("input held for 60 s"), std::string::npos);
}

TEST(Monkey, TheHatchsChapterComesBetweenTheRooms) {
  // As a plain number 999 is above 38, and going on to the second would look like a step back, so
  // chapters are compared by rank.
  EXPECT_LT(monkey::ChapterRank(36), monkey::ChapterRank(999));
  EXPECT_LT(monkey::ChapterRank(999), monkey::ChapterRank(38));
  EXPECT_LT(monkey::ChapterRank(0), monkey::ChapterRank(1));
}

TEST_F(MonkeyChecks, TheTitleMayStartTheRecordOver) {
  StartRoom1();
  monkey::Watch watch(*engine_);
  ASSERT_EQ(watch.AfterEvent(), "");
  // The same value that is accepted on the title further down is a fault here, in the room.
  gm().saveData.gameChapter = 0;
  ASSERT_NE(watch.AfterEvent(), "");
  SaveData record = Played();
  record.gameChapter = 0;
  Play(record, "Title");
  monkey::Watch atTitle(*engine_);
  EXPECT_EQ(atTitle.AfterEvent(), "");
}

// A failure names a seed and a start; replaying them must play the same game again.
TEST(Monkey, OneSeedPlaysOneRun) {
  // The process number keeps test processes running side by side out of each other's directory.
  const auto work =
      std::filesystem::temp_directory_path() / ("paw-monkey-" + std::to_string(::getpid()));
  const monkey::Start start{
      std::filesystem::path(PAW_TEST_DIR) / "monkey/saves/GameScene-013-normal.save.json", 7, 20};
  const monkey::Outcome first = monkey::Play(start, work);
  // Uses the same directory as the first run, so whatever that run saved there must not change
  // this one.
  const monkey::Outcome second = monkey::Play(start, work);
  std::filesystem::remove_all(work);
  EXPECT_EQ(first.failure, "");
  EXPECT_EQ(first.events, 20);
  EXPECT_EQ(first.script, second.script);
  EXPECT_EQ(first.frames, second.frames);
  monkey::Start other = start;
  // Without a run that differs, the equalities above would also hold for a player that ignored its
  // seed.
  other.seed = 8;
  EXPECT_NE(monkey::Play(other, work).script, first.script);
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace paw::testing
