// SPDX-License-Identifier: GPL-3.0-or-later
// Every clue, painted as the game paints it, read back from its pixels and used on its lock
// in the real room: if a clue and its lock ever disagree, the lock stays shut here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frontend/art/clues.h"
#include "frontend/sprites.h"
#include "inventory/item_manager.h"
#include "inventory/item_manager_room2.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/room1_fixture.h"
#include "room1/chest.h"
#include "room1/dial_switch.h"
#include "room1/hatch.h"
#include "room1/ladder_switch.h"
#include "room1/tv_switch.h"
#include "room2/room2.h"
#include "room2/room2_dials.h"
#include "room2/room2_door_dials.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;
using window::Sprite;

Color PixelAt(const Sprite& s, Vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x), 0, s.image.width() - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, s.image.height() - 1);
  return s.image.At(x, y);
}

float Distance(Color a, Color b) { return glm::length(a - b); }

// The digit whose seven bars are inked in `box`, read at each bar's middle against the
// paper in the digit's upper hole; -1 when the bars make no digit.
int ReadDigit(const Sprite& s, const window::clues::DigitBox& box) {
  const Vec2 c = box.center, h = box.half;
  const Color paper = PixelAt(s, c + Vec2(0, h.y / 2));
  const Vec2 bars[7] = {{0, h.y},         {h.x, h.y / 2},  {h.x, -h.y / 2}, {0, -h.y},
                        {-h.x, -h.y / 2}, {-h.x, h.y / 2}, {0, 0}};
  std::string lit;
  for (int i = 0; i < 7; ++i) {
    if (Distance(PixelAt(s, c + bars[i]), paper) > 0.25f) lit += static_cast<char>('a' + i);
  }
  const char* const kDigits[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                   "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  for (int d = 0; d < 10; ++d) {
    if (lit == kDigits[d]) return d;
  }
  return -1;
}

std::vector<int> ReadDigits(const Sprite& s, const std::vector<window::clues::DigitBox>& boxes) {
  std::vector<int> digits;
  for (const auto& box : boxes) {
    digits.push_back(ReadDigit(s, box));
    EXPECT_GE(digits.back(), 0) << "digit " << digits.size() << " reads as a digit";
  }
  EXPECT_FALSE(digits.empty());
  return digits;
}

class ClueTest : public Room1Fixture {
 public:
  static Sprite Paint(const std::string& name) {
    auto sprite = window::PaintSprite(name, {});
    if (!sprite) StopTest("no sprite " + name);
    return std::move(*sprite);
  }

  SaveData& save() { return Controller<GameManager>("GameManager").saveData; }

  void StartScene(const std::string& scene, json record) { PlayRecord(std::move(record), scene); }

  // The objects as the player sees them: rows from the top of the screen, each row from the
  // left, `columns` to a row.
  std::vector<std::vector<Vec2>> OnScreenGrid(const std::vector<GameObject*>& objects,
                                              size_t columns) {
    std::vector<Vec2> points;
    for (const GameObject* o : objects) points.push_back(At(*o));
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
    std::vector<std::vector<Vec2>> rows;
    for (auto from = points.begin(); from < points.end(); from += static_cast<long>(columns)) {
      std::vector<Vec2> row(from, from + static_cast<long>(columns));
      std::sort(row.begin(), row.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
      if (!rows.empty()) {
        EXPECT_LT(row.front().y, rows.back().back().y - 10) << "the buttons stand in clear rows";
      }
      rows.push_back(row);
    }
    return rows;
  }

  template <class T>
  T& Find() {
    T* found = nullptr;
    engine_->world.ForEach([&](GameObject& o) {
      if (!found) found = o.GetController<T>();
    });
    if (!found) StopTest("no such controller in the scene");
    return *found;
  }
  Vec2 At(const GameObject& o) { return engine_->dispatcher.AimPoint(o); }
  // The objects in the order the player sees them from the left, as a clue reads.
  std::vector<GameObject*> LeftToRight(std::vector<GameObject*> objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [&](GameObject* a, GameObject* b) { return At(*a).x < At(*b).x - 1; });
    return objects;
  }
  void Tap(const GameObject& o) { TapAt(At(o)); }
  // A finger drawn 150 px across the object, `dir` one of (0, 1), (0, -1), (-1, 0), (1, 0).
  void Swipe(const GameObject& o, Vec2 dir) {
    const Vec2 p = At(o);
    Down(p);
    for (int i = 1; i <= 5; ++i) Move(p + dir * (30.0f * static_cast<float>(i)));
    Up(p + dir * 150.0f);
    Seconds(0.5);
  }
  // Which face of a wheel (the order of its children that carry a picture) shows `sprite`.
  static int FaceShowing(const GameObject& wheel, const std::string& sprite) {
    int face = 0;
    for (const auto& child : wheel.children()) {
      bool pictured = false, match = false;
      std::vector<const GameObject*> open{child.get()};
      while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (o->sprite) {
          pictured = true;
          match = match || o->sprite->sprite == sprite;
        }
        for (const auto& c : o->children()) open.push_back(c.get());
      }
      if (match) return face;
      if (pictured) ++face;
    }
    return -1;
  }
  // The picture on the wheel's face nearest the camera: what the player reads on it.
  std::string Facing(const GameObject& wheel) {
    const Vec3 eye(Object("Main Camera").WorldMatrix()[3]);
    std::string nearest;
    float best = 1e9f;
    std::vector<const GameObject*> open{&wheel};
    while (!open.empty()) {
      const GameObject* o = open.back();
      open.pop_back();
      const float d = glm::length(Vec3(o->WorldMatrix()[3]) - eye);
      if (o->sprite && d < best) best = d, nearest = o->sprite->sprite;
      for (const auto& c : o->children()) open.push_back(c.get());
    }
    return nearest;
  }
  // Turns a wheel by swipes until the face with `sprite` is at its front, and checks it is.
  void TurnTo(const GameObject& wheel, const std::string& sprite, int positions, Vec2 raises,
              Vec2 lowers) {
    const int face = FaceShowing(wheel, sprite);
    ASSERT_GE(face, 0) << "a face shows " << sprite;
    TurnWheel(wheel, face, positions, raises, lowers);
    EXPECT_EQ(Facing(wheel), sprite) << "the wheel shows it to the player";
  }
  void GoTo(const std::string& where) {
    if (auto* room1 = engine_->world.Find("Main Camera")->GetController<MainCtrl>()) {
      room1->MoveCameraPosition(where);
    } else {
      Find<MainCtrl_room2>().MoveCameraPosition(where);
    }
    Seconds(2);
  }

  GameObject& Named(const std::string& name) {
    GameObject* found = nullptr;
    engine_->world.ForEach([&](GameObject& o) {
      if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
    });
    if (!found) StopTest("no active object named " + name);
    return *found;
  }
  // The name of the first picture under `o` whose name begins with `prefix`.
  static std::string PictureUnder(const GameObject& o, const std::string& prefix) {
    if (o.sprite && o.sprite->sprite.rfind(prefix, 0) == 0) return o.sprite->sprite;
    for (const auto& c : o.children()) {
      const std::string found = PictureUnder(*c, prefix);
      if (!found.empty()) return found;
    }
    return "";
  }
  // Turns a wheel from position 0 to `target` one swipe a step, the short way round.
  void TurnWheel(const GameObject& wheel, int target, int positions, Vec2 raises, Vec2 lowers) {
    const bool forward = target <= positions - target;
    for (int i = 0; i < (forward ? target : positions - target); ++i)
      Swipe(wheel, forward ? raises : lowers);
  }

  // The memo's front: five books stand for the five book dials, a short one for low, a tall
  // one for high; the return button checks them.
  void ChestFromMemoBooks() {
    const Sprite memo = Paint("clue_memo_books");
    const Color paper = PixelAt(memo, {20, 256});
    std::vector<float> tops;
    for (int i = 0; i < 5; ++i) {
      float y = window::clues::kMemoShelfTop + 3;
      while (y < 500 && Distance(PixelAt(memo, {window::clues::MemoBookX(i), y}), paper) > 0.05f)
        ++y;
      tops.push_back(y);
    }
    std::vector<float> heights = tops;
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    ASSERT_EQ(heights.size(), 3u) << "three heights of book";
    StartScene("GameScene", {{"itemMemo", "get"}});
    GoTo("chest");
    GoTo("bookDial");
    const std::vector<GameObject*> dials = LeftToRight(Find<Chest>().dials);
    for (size_t i = 0; i < tops.size(); ++i) {
      const long level = std::find(heights.begin(), heights.end(), tops[i]) - heights.begin();
      // The dials start in the middle.
      if (level == 0) Swipe(*dials[i], {0, -1});
      if (level == 2) Swipe(*dials[i], {0, 1});
    }
    Tap(*Find<Chest>().dialReturn);
    Seconds(1);
    EXPECT_EQ(save().flagChest2, DoorState::kClose);
  }

  // The TV's picture: the dial switch's digits.
  void DialSwitchFromTvPicture() {
    const std::vector<int> digits =
        ReadDigits(Paint("tv_picture"), window::clues::TvPictureDigits());
    StartScene("GameScene", {{"flagTVDisk", "play"}, {"flagTVLever", "middle"}});
    GoTo("sink");
    GoTo("dialSwitch");
    const std::vector<GameObject*> dials = LeftToRight(Find<DialSwitch>().dialSwitchObject);
    ASSERT_EQ(digits.size(), dials.size());
    for (size_t i = 0; i < digits.size(); ++i) {
      // A swipe down counts one on, a swipe up one back.
      TurnTo(*dials[i], "dial_digit_" + std::to_string(digits[i]), 10, {0, -1}, {0, 1});
    }
    EXPECT_EQ(save().flagSinkDoor, DoorState::kClose);
  }

  // The clean plate, in the bar and lying in the hollow: the paws to press, in order, by the
  // digit each paw button shows.
  void LadderFromPlate() {
    const std::vector<int> onItem =
        ReadDigits(Paint("clue_plate_paws"), window::clues::PlatePawDigits());
    const std::vector<int> inHollow =
        ReadDigits(Paint("ladder_plate_clean"), window::clues::HollowPlateDigits());
    EXPECT_EQ(onItem, inHollow) << "both sides of the plate tell one order";
    StartScene("GameScene", {{"itemPlate", "used"}});
    GoTo("ladderSwitch");
    LadderSwitch& lock = Find<LadderSwitch>();
    for (const int digit : inHollow) {
      const GameObject* button = nullptr;
      for (GameObject* b : lock.pawBtn) {
        if (PictureUnder(*b, "paw_digit_") == "paw_digit_" + std::to_string(digit)) button = b;
      }
      ASSERT_NE(button, nullptr) << "a paw button shows " << digit;
      Tap(*button);
      Seconds(0.3);
    }
    Seconds(1);
    EXPECT_TRUE(save().flagLadder);
  }

  // The dog's bed: its name, spelt on the six name dials; the heart checks them. The bed's
  // letters are pen strokes, no simple read from pixels: they come from the painter's layout.
  void HatchFromBedName() {
    const std::string name = window::clues::BedNameLetters();
    StartScene("GameScene", {{"flagDoorBtn", "hatchOpen"},
                             {"flagDogCover", "open"},
                             {"itemHeart", "used"},
                             {"itemWatergun", "used"},
                             {"itemNejimaki", "used"}});
    GoTo("hatch");
    GoTo("hatchPanel");
    GoTo("hatchPanelZoom");
    const std::vector<GameObject*> dials = LeftToRight(Find<hatch>().dogNameDial);
    ASSERT_EQ(name.size(), dials.size());
    for (size_t i = 0; i < name.size(); ++i) {
      // A swipe left counts one on.
      TurnTo(*dials[i], std::string("dog_dial_") + name[i], 8, {-1, 0}, {1, 0});
    }
    GoTo("hatchPanel");
    Tap(Named("HeartSocket"));
    Seconds(1);
    EXPECT_EQ(save().flagHatch, HatchLock::kUnlock);
  }

  // The box's underside: its buttons in order, an arrow for each, pressed on the button that
  // carries the same arrow.
  void BoxFromArrows() {
    const Sprite under = Paint("clue_box_arrows");
    StartScene("GameScene", {{"itemBox", "get"}});
    Tap(Named("itemBtn_box"));
    Tap(Named("itemBtn_box"));
    Seconds(1);
    ItemManager& items = Find<ItemManager>();
    Tap(*items.boxBtnU);
    Seconds(1);
    const std::pair<Vec2, const char*> ways[] = {{{0, 1}, "box_arrow_up"},
                                                 {{-1, 0}, "box_arrow_left"},
                                                 {{1, 0}, "box_arrow_right"},
                                                 {{0, -1}, "box_arrow_down"}};
    GameObject* const buttons[] = {items.boxBtnU, items.boxBtnL, items.boxBtnR};
    for (const window::clues::Arrow& arrow : window::clues::BoxArrows()) {
      // An arrow is widest across its head: count the ink across it half way out each way.
      const Color paper = PixelAt(under, arrow.center + Vec2(0, arrow.size * 1.5f));
      int pointing = -1, widest = 0;
      for (int w = 0; w < 4; ++w) {
        const Vec2 d = ways[w].first, across{-d.y, d.x};
        int width = 0;
        for (float t = -arrow.size; t <= arrow.size; t += 1) {
          const Vec2 p = arrow.center + d * (0.5f * arrow.size) + across * t;
          width += Distance(PixelAt(under, p), paper) > 0.25f;
        }
        if (width > widest) pointing = w, widest = width;
      }
      ASSERT_GE(pointing, 0) << "an arrow points somewhere";
      GameObject* button = nullptr;
      for (GameObject* b : buttons) {
        if (PictureUnder(*b, "box_arrow_") == ways[pointing].second) button = b;
      }
      ASSERT_NE(button, nullptr);
      Tap(*button);
      Seconds(0.4);
    }
    Seconds(1);
    EXPECT_EQ(save().flagBox, DoorState::kOpen) << "entered " << Find<ItemManager>().zoomBoxPass;
  }

  // Inside box 0's lid: box 1's key dial digits.
  void KeyDialFromLid() {
    const Sprite lid = Paint("clue_keyDial");
    const std::vector<int> digits = ReadDigits(lid, window::clues::KeyDialDigits());
    StartScene("GameScene2", {{"itemPuzzle", "get"}});
    // The puzzle box drawn beside the digits stands its bars as the real one does once its
    // first button is pressed: the same columns taller and shorter, seen from the front.
    Tap(Named("itemBtn_puzzle"));
    Tap(Named("itemBtn_puzzle"));
    Seconds(1);
    ItemManager_room2& items = Find<ItemManager_room2>();
    Tap(*items.item_puzzle_btn[0]);
    Seconds(1);
    std::vector<float> real(5, -1), drawn(5, 0);
    for (size_t bar = 0; bar < items.item_puzzle_bar.size(); ++bar) {
      real[bar % 5] = std::max(real[bar % 5], items.item_puzzle_bar[bar]->transform.position.y);
    }
    for (int column = 0; column < 5; ++column) {
      const Vec2 base = window::clues::KeyDialBarBase(column);
      while (PixelAt(lid, base + Vec2(0, drawn[static_cast<size_t>(column)] + 2)).w > 0.5f) {
        ++drawn[static_cast<size_t>(column)];
      }
    }
    for (size_t a = 0; a < 5; ++a) {
      for (size_t b = 0; b < 5; ++b) {
        if (real[a] > real[b] + 1e-4f) {
          EXPECT_GT(drawn[a], drawn[b] + 2) << "columns " << a << ", " << b;
        }
      }
    }
    Tap(Object("CanvasCamera/BtnBack"));
    Seconds(1);
    GoTo("box1");
    GoTo("box1_key");
    const std::vector<GameObject*> wheels = LeftToRight(Find<room2_dials>().keyDialObject);
    ASSERT_EQ(digits.size(), wheels.size());
    for (size_t i = 0; i < digits.size(); ++i) {
      // A swipe down counts one on.
      TurnTo(*wheels[i], "dialDigit_" + std::to_string(digits[i]), 10, {0, -1}, {0, 1});
    }
    Seconds(2.5);
    EXPECT_EQ(save().flag_room2_Box[1], DoorState::kClose);
  }

  // Box 1's floor: the puzzle box's buttons in the order to press them, the lit one each time.
  void PuzzleLockFromFloor() {
    const Sprite floor = Paint("clue_puzzleLock");
    StartScene("GameScene2", {{"itemPuzzle", "used"},
                              {"flag_box1Pass", true},
                              {"flag_room2_Box", {"open", "open", "lock", "lock"}}});
    GoTo("box2");
    GoTo("box2_zoom");
    // The floor shows the buttons as they sit from the left.
    const std::vector<GameObject*> buttons = LeftToRight(Find<room2>().puzzleLock.puzzleBtn);
    for (int press = 0; press < window::clues::PuzzleLockPresses(); ++press) {
      int lit = -1;
      for (int b = 0; b < 3; ++b) {
        if (PixelAt(floor, window::clues::PuzzleLockButton(press, b)).x > 0.7f) lit = b;
      }
      ASSERT_GE(lit, 0) << "press " << press << " lights a button";
      Tap(*buttons[static_cast<size_t>(lit)]);
      Seconds(0.3);
    }
    Seconds(1.5);
    EXPECT_EQ(save().flag_room2_Box[2], DoorState::kClose);
  }

  // The exit door's wheels set to `digits`, then its switch.
  void EnterOnDoor(const std::vector<int>& digits) {
    StartScene("GameScene2", {{"flag_bridge", true}});
    GoTo("door_front");
    GoTo("door");
    room2_doorDials& door = Find<room2_doorDials>();
    const std::vector<GameObject*> wheels = LeftToRight(door.doorDialObject);
    ASSERT_EQ(digits.size(), wheels.size());
    for (size_t i = 0; i < digits.size(); ++i) {
      // A swipe up counts one on.
      TurnTo(*wheels[i], "dialDigit_" + std::to_string(digits[i]), 8, {0, 1}, {0, -1});
    }
    Tap(*door.doorSwitch);
    Seconds(1);
  }
  void DoorFromWall() {
    EnterOnDoor(ReadDigits(Paint("clue_wallScratch"), window::clues::WallScratchDigits()));
    EXPECT_EQ(save().flag_lastDoor, DoorState::kClose);
  }
  void DoorFromTablet() {
    EnterOnDoor(ReadDigits(Paint("clue_sekiban_full"), window::clues::TabletDigits()));
    EXPECT_TRUE(save().flagShion);
  }

  // Beside the true door's switch: hold until a row's count of lamps is lit; an arrow lets go,
  // a ring holds on.
  void TrueDoorFromRhythm() {
    const Sprite rhythm = Paint("clue_rhythm");
    StartScene("GameScene2", {{"loadPosName", "trueDoor"},
                              {"flag_blockDownLever", true},
                              {"itemSekiban_full", "used"},
                              {"flagShion", true}});
    GoTo("trueDoor_zoom");
    room2& room = Find<room2>();
    const auto litLamps = [&] {
      int n = 0;
      for (bool on : room.trueDoor.lightUpLamp) n += on;
      return n;
    };
    const Vec2 button = At(*room.trueDoor.trueDoorSwitch);
    for (int row = 0; row < window::clues::RhythmRows(); ++row) {
      int count = 0;
      for (int i = 0; i < window::clues::kRhythmLamps; ++i) {
        count += PixelAt(rhythm, window::clues::RhythmLamp(row, i)).x > 0.7f;
      }
      const bool hold = PixelAt(rhythm, window::clues::RhythmMark(row) + Vec2(40, 0)).w > 0.5f;
      Down(button);
      for (int f = 0; f < 600 && litLamps() < count; ++f) Frames(1);
      EXPECT_EQ(litLamps(), count) << "row " << row;
      if (hold) break;
      Frames(3);
      Up(button);
      Frames(10);
    }
    Seconds(1);
    EXPECT_EQ(save().endingName, "trueEnd");
  }

  // The memo's back: the cells with a paw on pink are pressed on the shelf's panel, at the
  // same row and column as the player sees the panel.
  void ShelfFromMemoGrid() {
    const Sprite memo = Paint("clue_memo_grid");
    StartScene("GameScene", {{"flagTVLever", "middle"}, {"itemMemo", "get"}});
    GoTo("tvShelf");
    GoTo("tvShelfBtns");
    const auto panel = OnScreenGrid(Find<TVSwitch>().tvDoorBtn, 4);
    int marks = 0;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        const float corner = window::clues::kMemoGridCellHalf - 12;
        const Color c = PixelAt(memo, window::clues::MemoGridCell(row, col) + Vec2(corner, corner));
        if (c.y > 0.8f) continue;  // white: leave it out
        ++marks;
        TapAt(panel[static_cast<size_t>(row)][static_cast<size_t>(col)]);
      }
    }
    EXPECT_GT(marks, 0) << "the memo marks some buttons";
    Seconds(2);
    EXPECT_EQ(save().flagTVShelfLock, TVShelfLock::kClose);
  }
};

TEST_F(ClueTest, EveryClueAsPaintedOpensItsLock) {
  struct Clue {
    const char* what;
    void (ClueTest::*solve)();
  };
  const Clue clues[] = {
      {"memo books -> book dials", &ClueTest::ChestFromMemoBooks},
      {"memo grid -> TV shelf buttons", &ClueTest::ShelfFromMemoGrid},
      {"TV picture -> dial switch", &ClueTest::DialSwitchFromTvPicture},
      {"plate paws -> ladder lock", &ClueTest::LadderFromPlate},
      {"bed name -> name dials", &ClueTest::HatchFromBedName},
      {"box arrows -> box buttons", &ClueTest::BoxFromArrows},
      {"box 0 lid -> key dial", &ClueTest::KeyDialFromLid},
      {"box 1 floor -> puzzle lock", &ClueTest::PuzzleLockFromFloor},
      {"wall scratch -> exit door", &ClueTest::DoorFromWall},
      {"tablet -> exit door's panel", &ClueTest::DoorFromTablet},
      {"rhythm -> true door", &ClueTest::TrueDoorFromRhythm},
  };
  for (const Clue& clue : clues) {
    SCOPED_TRACE(clue.what);
    try {
      (this->*clue.solve)();
    } catch (const StoppedTest&) {
    }
  }
}

}  // namespace
}  // namespace paw::testing
