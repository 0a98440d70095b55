// SPDX-License-Identifier: GPL-3.0-or-later
// The photo album: the reward for a found photo, the notice dot and the pages leafed by swipes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/files.h"
#include "platform/view.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Plays the photo album inside loaded game scenes: the game manager awards photos, the menu opens
// the album, and raw pointer events leaf through it. An album entry moves from its default (not
// found) to kLock (found, not yet looked at) to kUnlock (seen), and the notice dot shows while
// some entry is kLock. Checks read both the scene objects and the record on disk, since each step
// is saved as it happens. Sounds are taken from a running list, so a test empties that list before
// the action it wants to hear.
constexpr const char* kAlbum = "CameraMenu/CanvasMenu/PanelAlbum/Album";
constexpr const char* kNotif = "CanvasHeader/HeaderBar/AlbumNotif";
constexpr const char* kPhotoPanel = "CanvasGame/PhotoPanel";

class AlbumTest : public testing::GameFixture {
 protected:
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  Menu& menu() { return Controller<Menu>("CameraMenu/CanvasMenu"); }

  // Hides the fixture's function of the same name and replaces only the album in its record;
  // without an argument no photo is found.
  static SaveData Played(const std::array<AlbumPhoto, 10>& photos = {}) {
    SaveData record = GameFixture::Played();
    record.album_contents = photos;
    return record;
  }
  void Play(const SaveData& record, const std::string& scene = "GameScene") {
    GameFixture::Play(record, scene);
    // Throws away the sounds of loading, so the next Sounds() reports only what the test caused.
    Sounds();
  }
  // Reads the file rather than the game manager's copy, to prove that a change was saved. A
  // missing file is parsed as empty text.
  SaveData FileRecord() {
    return ParseSaveData(ReadTextFile(dataDir_ / ".savedata.json").value_or("")).data;
  }
  // Looks at the parents too: an object switched on under a hidden panel counts as not active.
  bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
  std::vector<std::string> Sounds() { return SoundManager::instance->TakePlayedNames(); }
  static std::string Page(int i) {
    return std::string(kAlbum) + "/PanelPhoto_" + std::to_string(i);
  }
  // Returns -1 when no page is on, and fails the test when more than one is.
  int ShownPage() {
    int shown = -1;
    for (int i = 0; i < 10; ++i) {
      if (Object(Page(i)).activeSelf()) {
        EXPECT_EQ(shown, -1) << "two pages shown";
        shown = i;
      }
    }
    return shown;
  }
  void OpenAlbum() {
    menu().OnClickAlbum();
    Seconds(0.3);
  }
  // A finger drawn across the album page, as a player leafs through it.
  void Swipe(Vec2 by) {
    // Starts where a finger would hit the album, then moves in six equal steps, one per frame: for
    // {120, 0} that is 20 px a frame. The release is at the last point moved to, so {0, 0} amounts
    // to a tap in place.
    const Vec2 from = engine_->dispatcher.AimPoint(Object(kAlbum));
    engine_->input.QueuePointerDown(from);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      engine_->input.QueuePointerMove(from + by * (static_cast<float>(i) / 6));
      Frames(1);
    }
    engine_->input.QueuePointerUp(from + by);
    Frames(1);
  }
};

TEST_F(AlbumTest, APhotoIsAwardedOnceWithItsRewardAndTheNoticeDot) {
  for (const char* scene : {"GameScene", "GameScenePrologue"}) {
    Play(Played(), scene);
    EXPECT_FALSE(Active(kNotif));
    gm().ShowGetPhotoAction(3);
    // Read straight after the call, with no frame run, so quitting during the reward cannot lose
    // the photo.
    EXPECT_EQ(FileRecord().album_contents[3], AlbumPhoto::kLock)
        << scene << ": saved before the reward plays";
    EXPECT_FALSE(engine_->dispatcher.enabled());
    EXPECT_TRUE(Active(kPhotoPanel) && Active("CanvasGame/PanelBackBlack"));
    EXPECT_TRUE(Object("PhotoEffects/PowapowaEF").particles->playing);
    EXPECT_FALSE(Object("PhotoEffects/KirakiraEF").particles->playing);
    EXPECT_EQ(Object(std::string(kPhotoPanel) + "/PhotoImage").image->sprite, "photo_3");
    Seconds(2.9);
    EXPECT_FALSE(Active(kPhotoPanel) || Active("CanvasGame/PanelBackBlack")) << scene;
    EXPECT_TRUE(engine_->dispatcher.enabled()) << scene;
    EXPECT_EQ(Sounds(), std::vector<std::string>{"accent_pop"}) << scene;
    // The album button bounces for 0.8 s, then the dot pops in.
    EXPECT_FALSE(Active(kNotif));
    Seconds(0.8);
    EXPECT_TRUE(Active(kNotif)) << scene;
    // The dot is switched on at scale 0 and grows to full size over the next 0.4 s.
    EXPECT_NEAR(Object(kNotif).transform.scale.x, 0, 1e-4);
    Seconds(0.4);
    EXPECT_NEAR(Object(kNotif).transform.scale.x, 1, 1e-4);

    // The second award of the same photo does nothing at all.
    gm().ShowGetPhotoAction(3);
    // An entry that is already kLock stops the award before it blocks input or shows the panel.
    EXPECT_TRUE(engine_->dispatcher.enabled());
    EXPECT_FALSE(Active(kPhotoPanel));
    Seconds(3);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(gm().saveData.album_contents[3], AlbumPhoto::kLock);
  }
}

TEST_F(AlbumTest, AnAlreadySeenPhotoIsNotAwardedAgain) {
  std::array<AlbumPhoto, 10> photos{};
  photos[6] = AlbumPhoto::kUnlock;
  Play(Played(photos));
  // A second award must not put the entry back to kLock, which would bring the notice dot back for
  // a photo already seen.
  gm().ShowGetPhotoAction(6);
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_FALSE(Active(kPhotoPanel));
  EXPECT_EQ(FileRecord().album_contents[6], AlbumPhoto::kUnlock);
}

TEST_F(AlbumTest, TheRewardFollowsItsTimingTable) {
  Play(Played());
  GameObject& panel = Object(kPhotoPanel);
  GameObject& image = Object(std::string(kPhotoPanel) + "/PhotoImage");
  GameObject& back = Object("CanvasGame/PanelBackBlack/ImageBackBlack");
  // Moved away on purpose, to show that the reward puts the photo back to its starting place
  // itself.
  image.transform.position = {5, 5, 0};
  gm().ShowGetPhotoAction(0);
  EXPECT_EQ(image.transform.position, Vec3(0, 0, 0));
  EXPECT_EQ(image.transform.scale, Vec3(2.3f));
  EXPECT_EQ(panel.group->alpha, 0);
  Seconds(1.3);
  EXPECT_NEAR(back.image->color.w, 0.75, 1e-4);
  EXPECT_NEAR(image.transform.scale.x, 2.3, 1e-4) << "the photo waits for the darkness";
  EXPECT_TRUE(Object("PhotoEffects/KirakiraEF").particles->playing);
  EXPECT_TRUE(Object("PhotoEffects/PikapikaEF").particles->playing);
  Seconds(0.4);  // 1.7 s
  EXPECT_NEAR(image.transform.scale.x, 1, 1e-4);
  EXPECT_NEAR(panel.group->alpha, 1, 1e-4);
  Seconds(0.8);  // 2.5 s
  EXPECT_NEAR(image.transform.position.y, 0, 1e-4);
  EXPECT_NEAR(back.image->color.w, 0.75, 1e-4);
  Seconds(0.2);  // 2.7 s: in-back first dips below its start
  EXPECT_LT(image.transform.position.y, 0.0f);
  // The fade runs from 2.5 to 2.9 s, so 2.7 s is halfway: out-quad has covered 1 - 0.5 * 0.5 =
  // 0.75 of the way, leaving an alpha of 0.25.
  EXPECT_NEAR(panel.group->alpha, 0.25, 1e-3) << "out-quad halfway through the fade";
  EXPECT_FALSE(engine_->dispatcher.enabled());
  // The remaining 0.2 s are 12 frames: 11 leave the panel up, and the twelfth ends the reward and
  // gives input back.
  Frames(11);
  EXPECT_TRUE(Active(kPhotoPanel)) << "still shown just before 2.9 s";
  Frames(1);
  EXPECT_NEAR(image.transform.position.y, 200, 1e-3);
  EXPECT_FALSE(Active(kPhotoPanel));
  EXPECT_FALSE(Object("PhotoEffects/KirakiraEF").particles->playing);
  EXPECT_TRUE(engine_->dispatcher.enabled());
}

TEST_F(AlbumTest, OpeningOnANewPhotoMarksItSeenAndClearsTheDotWhenItWasTheLast) {
  struct Case {
    std::array<AlbumPhoto, 10> photos;
    bool dotAfter;
  };
  // Three albums that all open on new photo 0: alone, beside another new photo, and beside a seen
  // one. Only the second still has a kLock entry afterwards and so keeps the dot.
  std::array<AlbumPhoto, 10> only{};
  only[0] = AlbumPhoto::kLock;
  std::array<AlbumPhoto, 10> two = only;
  two[5] = AlbumPhoto::kLock;
  std::array<AlbumPhoto, 10> seenBefore = only;
  seenBefore[5] = AlbumPhoto::kUnlock;
  for (const Case& c : {Case{only, false}, Case{two, true}, Case{seenBefore, false}}) {
    Play(Played(c.photos));
    EXPECT_TRUE(Active(kNotif));
    OpenAlbum();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"book_mekuru"});
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(FileRecord().album_contents[0], AlbumPhoto::kUnlock);
    EXPECT_EQ(FileRecord().album_contents[5], c.photos[5]) << "only the page opened is seen";
    EXPECT_EQ(Active(kNotif), c.dotAfter);
    EXPECT_EQ(Object(Page(0) + "/Photo").image->sprite, "photo_0");
    EXPECT_TRUE(Object(Page(0) + "/PhotoTitle").activeSelf());
    // The same call that opened the album closes it when it is open.
    menu().OnClickAlbum();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"book_close"});
    EXPECT_FALSE(Active("CameraMenu/CanvasMenu/PanelAlbum"));
  }
}

TEST_F(AlbumTest, SwipesLeafThroughTheTenPagesAndWrapAround) {
  std::array<AlbumPhoto, 10> photos{};
  photos[9] = AlbumPhoto::kLock;
  photos[1] = AlbumPhoto::kUnlock;
  Play(Played(photos));
  OpenAlbum();
  Sounds();
  Swipe({120, 0});  // right: back from the first page to the last
  EXPECT_EQ(ShownPage(), 9);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"book_mekuru"});
  // Leafing to a page marks its photo seen just as opening on it does; photo 9 was the only new
  // one, so the dot goes.
  EXPECT_EQ(FileRecord().album_contents[9], AlbumPhoto::kUnlock);
  EXPECT_FALSE(Active(kNotif));
  GameObject& last = Object(Page(9));
  // Only the frame after the release has run since the page changed, so the fade has barely begun.
  EXPECT_LT(last.group->alpha, 0.3f) << "the new page fades in";
  Seconds(0.8);
  EXPECT_NEAR(last.group->alpha, 1, 1e-4);

  Swipe({-120, 0});  // left: forward from the last page to the first
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_FALSE(Object(Page(0) + "/PhotoTitle").activeSelf()) << "photo 0 is not found yet";
  // The sprite photo_locked stands for a photo not found yet, not for the state kLock, which
  // already shows the real picture.
  EXPECT_EQ(Object(Page(0) + "/Photo").image->sprite, "photo_locked");
  Swipe({-120, 0});
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(Object(Page(1) + "/Photo").image->sprite, "photo_1");

  // The page is kept while the scene lives: closing and reopening shows it again.
  menu().OnClickAlbum();
  OpenAlbum();
  EXPECT_EQ(ShownPage(), 1);
}

TEST_F(AlbumTest, TheArrowsLeafOnAndBackWhenTapped) {
  Play(Played());
  OpenAlbum();
  Sounds();
  // The points are taken once, with the album open, and serve for every step because the arrows
  // stay put while the pages change.
  const Vec2 left =
      engine_->dispatcher.AimPoint(Object("CameraMenu/CanvasMenu/PanelAlbum/ArrowLeft"));
  const Vec2 right =
      engine_->dispatcher.AimPoint(Object("CameraMenu/CanvasMenu/PanelAlbum/ArrowRight"));
  struct Step {
    Vec2 at;
    int page;
  };
  // Starting from page 0 the taps lead to 1, 2, 1, 0 and then, wrapping around, to 9.
  for (const Step& s :
       {Step{right, 1}, Step{right, 2}, Step{left, 1}, Step{left, 0}, Step{left, 9}}) {
    SCOPED_TRACE(s.page);
    Down(s.at);
    Up(s.at);
    EXPECT_EQ(ShownPage(), s.page);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"book_mekuru"});
    // Leaves time for a swipe hint to begin to appear, since the tap also lands within the album's
    // area.
    Seconds(0.2);
    EXPECT_EQ(Object("CanvasGame/FlickIcons").group->alpha, 0)
        << "a tap on an arrow is no failed swipe";
  }
  // Each arrow takes a fingertip, 88 px square, anywhere on it.
  for (const Vec2 at : {left, right}) {
    for (const Vec2 corner : {Vec2{-44, -44}, Vec2{44, -44}, Vec2{-44, 44}, Vec2{44, 44}}) {
      EXPECT_FALSE(engine_->dispatcher.RaycastAll(at + corner).empty());
      // The topmost hit must have a name that begins with "Arrow"; rfind from position 0 matches
      // nowhere else in the name.
      EXPECT_TRUE(
          engine_->dispatcher.RaycastAll(at + corner).front().object->name().rfind("Arrow", 0) == 0)
          << at.x << " " << corner.x << "," << corner.y;
    }
  }
}

TEST_F(AlbumTest, AnythingButASidewaysSwipeShowsTheSwipeHintAndKeepsThePage) {
  Play(Played());
  OpenAlbum();
  Sounds();
  GameObject& icons = Object("CanvasGame/FlickIcons");
  // Two strokes along the vertical axis, one drifting 10 px sideways, and a tap in place: none may
  // count as leafing.
  for (const Vec2 by : {Vec2{0, 150}, Vec2{10, -150}, Vec2{0, 0}}) {
    Swipe(by);
    EXPECT_EQ(ShownPage(), 0) << by.x << "," << by.y;
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Object("CanvasGame/FlickIcons/flickLeft").activeSelf());
    EXPECT_FALSE(Object("CanvasGame/FlickIcons/flickUp").activeSelf());
    Seconds(0.4);
    EXPECT_NEAR(icons.group->alpha, 1, 1e-3);
    // Spaces the rounds out, so the next stroke does not fall into the middle of this hint.
    Seconds(1.0);
  }
}

}  // namespace
}  // namespace paw
