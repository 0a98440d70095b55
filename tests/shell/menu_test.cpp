// SPDX-License-Identifier: GPL-3.0-or-later
// The header, the in-game menu and its settings, tapped through in the real game scenes.

#include "shell/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "save/save_data.h"
#include "shell/btn_option.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Drives the header bar, the menu panels and the dialogs, mostly with queued pointer events, and
// checks controller state, the objects in the scene and the record on disk. Play writes a save
// file and builds a new engine, so references and callbacks taken from the previous engine must
// not be used after it. An opening panel turns input off for 0.3 s, so a tap that follows one has
// to wait, which is what TapAndSettle is for.
constexpr const char* kBar = "CanvasHeader/HeaderBar/";
constexpr const char* kMenu = "CameraMenu/CanvasMenu/";

class MenuTest : public testing::GameFixture {
 protected:
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  Menu& menu() { return Controller<Menu>("CameraMenu/CanvasMenu"); }

  // Declared again only to give the record a default. This name hides the base one, so the call
  // must stay qualified or it would recurse without end.
  void Play(const SaveData& record = Played(), const std::string& scene = "GameScene") {
    GameFixture::Play(record, scene);
  }
  // Reads the disk, not gm().saveData, so a test can tell a saved change from one held only in
  // memory.
  SaveData FileRecord() {
    return ParseSaveData(ReadTextFile(dataDir_ / ".savedata.json").value_or("")).data;
  }
  bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
  // A player's tap on an interface control: down, a frame, up at the same point, a frame.
  void Tap(const std::string& path) {
    // Worked out once, before the press: header buttons shrink while held, and the release must
    // land on the same point as the press.
    const Vec2 at = engine_->dispatcher.AimPoint(Object(path));
    engine_->input.QueuePointerDown(at);
    Frames(1);
    engine_->input.QueuePointerUp(at);
    Frames(1);
  }
  // Taps and waits for the panel to finish opening.
  void TapAndSettle(const std::string& path) {
    Tap(path);
    // This runs 18 frames. The opening plays its first frame inside Tap and needs 17 more before
    // input is back on, so one frame is to spare.
    Seconds(0.3);
  }
  std::string Sprite(const std::string& button) { return Object(kBar + button).image->sprite; }
  std::string Label(const std::string& path) { return Object(path).text->text; }
};

TEST_F(MenuTest, HeaderButtonsOpenAndCloseTheirPanelAndTheIconsFollow) {
  struct Case {
    std::string button;
    std::string contents;
    std::string panel;
  };
  const Case cases[] = {{"BtnMenu", "menu", "PanelMenu"},
                        {"BtnHint", "hint", "PanelHint"},
                        {"BtnAlbum", "album", "PanelAlbum"}};
  const std::vector<std::pair<std::string, std::string>> normal = {
      {"BtnMenu", "icon_menu"}, {"BtnHint", "icon_hint"}, {"BtnAlbum", "icon_album"}};
  Play();
  for (const Case& c : cases) {
    TapAndSettle(kBar + c.button);
    EXPECT_EQ(menu().currentMenuContents, c.contents);
    EXPECT_TRUE(Active(std::string(kMenu) + "PanelFade"));
    // Checks all three panels for each button, so a second panel left open would fail too.
    for (const Case& other : cases) {
      EXPECT_EQ(Active(kMenu + other.panel), other.panel == c.panel)
          << c.button << " " << other.panel;
    }
    for (const auto& [button, sprite] : normal) {
      // Only the open panel's button shows the close icon; the other two must keep their own.
      EXPECT_EQ(Sprite(button), button == c.button ? "icon_close" : sprite) << c.button;
    }
    TapAndSettle(kBar + c.button);
    EXPECT_EQ(menu().currentMenuContents, "");
    EXPECT_FALSE(Active(kMenu + c.panel)) << c.button;
    EXPECT_FALSE(Active(std::string(kMenu) + "PanelFade"));
    for (const auto& [button, sprite] : normal) EXPECT_EQ(Sprite(button), sprite) << c.button;
  }

  // From one open panel straight to another: the first is hidden, the backdrop stays.
  TapAndSettle(std::string(kBar) + "BtnMenu");
  // Tapped while the menu panel is still open, without closing it first.
  TapAndSettle(std::string(kBar) + "BtnHint");
  EXPECT_FALSE(Active(std::string(kMenu) + "PanelMenu"));
  EXPECT_TRUE(Active(std::string(kMenu) + "PanelHint"));
  EXPECT_EQ(Sprite("BtnMenu"), "icon_menu");
  EXPECT_EQ(Sprite("BtnHint"), "icon_close");
  // The panel's own close button closes it too.
  TapAndSettle(std::string(kMenu) + "PanelHint/BtnClose");
  EXPECT_EQ(menu().currentMenuContents, "");
  EXPECT_EQ(Sprite("BtnHint"), "icon_hint");
}

TEST_F(MenuTest, PanelsGrowInWhileInputIsOffForAThirdOfASecond) {
  struct Case {
    std::string button;
    std::string panel;
    float from;
    float to;
  };
  // The album runs the other way: it starts too large at 1.45 and shrinks to 1.25, while the other
  // two grow from 0.9 to 1.
  const Case cases[] = {{"BtnMenu", "PanelMenu", 0.9f, 1.0f},
                        {"BtnHint", "PanelHint", 0.9f, 1.0f},
                        {"BtnAlbum", "PanelAlbum", 1.45f, 1.25f}};
  Play();
  for (const Case& c : cases) {
    GameObject& panel = Object(kMenu + c.panel);
    GameObject& fade = Object(std::string(kMenu) + "PanelFade");
    const Vec2 at = engine_->dispatcher.AimPoint(Object(kBar + c.button));
    engine_->input.QueuePointerDown(at);
    Frames(1);
    engine_->input.QueuePointerUp(at);
    Frames(1);  // the tap lands here, and the opening plays its first frame
    // Out-quad one eighteenth of the way in.
    const float eased = 1 - (17.0f / 18) * (17.0f / 18);
    EXPECT_FALSE(engine_->dispatcher.enabled()) << c.button;
    // Eased is about 0.108 here, so the menu and hint panels stand near 0.911 and the album near
    // 1.428. The signed difference lets one formula serve both directions.
    EXPECT_NEAR(panel.transform.scale.x, c.from + (c.to - c.from) * eased, 1e-4) << c.button;
    EXPECT_NEAR(panel.group->alpha, eased, 1e-4) << c.button;
    EXPECT_NEAR(fade.group->alpha, eased, 1e-4) << c.button;
    // With the frame already played this makes 17, or about 0.283 s; the single frame after it
    // reaches 18, exactly 0.3 s, when input must be back.
    Frames(16);
    EXPECT_FALSE(engine_->dispatcher.enabled()) << c.button << " just before 0.3 s";
    Frames(1);
    EXPECT_TRUE(engine_->dispatcher.enabled()) << c.button;
    EXPECT_NEAR(panel.transform.scale.x, c.to, 1e-4) << c.button;
    EXPECT_NEAR(panel.transform.scale.z, c.to, 1e-4) << c.button;
    EXPECT_NEAR(panel.group->alpha, 1, 1e-4) << c.button;
    EXPECT_NEAR(fade.group->alpha, 1, 1e-4) << c.button;
    // Closes the panel again so that the next row opens from a closed menu, not from another
    // panel.
    TapAndSettle(kBar + c.button);
  }
}

TEST_F(MenuTest, TheLanguageSwitchGoesFromJapaneseToEnglishAndEverythingElseToJapanese) {
  struct Case {
    std::string from;
    std::string to;
  };
  // Only "jp" leads to English. An unknown or empty language goes to Japanese rather than staying
  // as it was.
  const Case cases[] = {{"jp", "en"}, {"en", "jp"}, {"fr", "jp"}, {"", "jp"}};
  for (const Case& c : cases) {
    SaveData record = Played();
    record.selectLang = c.from;
    Play(record);
    TapAndSettle(std::string(kBar) + "BtnMenu");
    Tap(std::string(kMenu) + "PanelMenu/Menu_view/BtnLang");
    EXPECT_EQ(gm().saveData.selectLang, c.to) << c.from;
    EXPECT_EQ(FileRecord().selectLang, c.to) << c.from << ": saved at once";
    const bool en = c.to == "en";
    EXPECT_EQ(Label(std::string(kMenu) + "PanelMenu/MenuTitle"), en ? "MENU" : "メニュー");
    EXPECT_EQ(Label(std::string(kMenu) + "PanelMenu/Menu_view/BtnTitle/Text_tittle"),
              en ? "Title" : "タイトルへ");
    EXPECT_EQ(Label(std::string(kMenu) + "PanelHint/BtnShowHint/Text_viewTips"),
              en ? "View Tips" : "ヒント<size=45>を</size>見<size=45>る</size>");
    // The dialogs are not opened in this test, so the switch has to relabel hidden objects as well
    // as the visible menu.
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_tips_1/Title"),
              en ? "Selecting an item" : "アイテムの選択");
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_contact/WebText"),
              en ? "Opens in your browser." : "ブラウザで開きます");
    // The fixture's report address is a file: one, so the button shows a fixed phrase; a web
    // address would put its site name here.
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_contact/BtnLink/Label"),
              en ? "How to report" : "報告のしかた");
    EXPECT_EQ(Object("CanvasGame/Dialog/Dialog_album/ContentEn").activeSelf(), en) << c.from;
    EXPECT_EQ(Object("CanvasGame/Dialog/Dialog_album/Content").activeSelf(), !en) << c.from;
    // Titles that once showed both languages side by side show the player's only.
    EXPECT_EQ(Label(std::string(kMenu) + "PanelAlbum/AlbumTitle"), en ? "Album" : "アルバム");
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_contact/Title"), en ? "Report" : "不具合報告");
    EXPECT_EQ(Label("CanvasGame/PhotoPanel/Caption"), en ? "New photo!" : "写真をみつけた！");
    EXPECT_EQ(Label(std::string(kMenu) + "PanelAlbum/Album/PanelPhoto_0/PhotoTitle"),
              en ? "Tiny pup" : "ちいさなころ");
    EXPECT_EQ(Label(std::string(kMenu) + "PanelAlbum/Album/PanelPhoto_9/PhotoTitle"),
              en ? "Best friends" : "だいすき");
  }
}

TEST_F(MenuTest, TheSceneStartsInTheRecordsLanguage) {
  SaveData record = Played();
  record.selectLang = "en";
  // No language button is tapped in this test, so the English labels must come from loading the
  // scene with this record.
  Play(record, "GameScenePrologue");
  EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_tips_0/Title"), "How to move");
  EXPECT_EQ(Label(std::string(kMenu) + "PanelHint/Text_Tips"), "TIPS");
  EXPECT_TRUE(Object("CanvasGame/Dialog/Dialog_album/ContentEn").activeSelf());
  EXPECT_EQ(Label("CanvasGame/PhotoPanel/Caption"), "New photo!");
  EXPECT_EQ(Label(std::string(kMenu) + "PanelAlbum/AlbumTitle"), "Album");
  // Opening the menu names it in Japanese first, then the language puts it right.
  TapAndSettle(std::string(kBar) + "BtnMenu");
  EXPECT_EQ(Label(std::string(kMenu) + "PanelMenu/MenuTitle"), "MENU");
}

TEST_F(MenuTest, CameraOptionsToggleAndAreSavedAtOnce) {
  struct Case {
    std::string button;
    std::string check;
    bool SaveData::*member;
  };
  const Case cases[] = {
      {"BtnMoveCamera", "BtnMoveCamera/Box/MoveCheck", &SaveData::cameraRotateReverse},
      {"BtnItemCamera", "BtnItemCamera/Box/ItemCheck", &SaveData::itemRotateReverse}};
  const std::string view = std::string(kMenu) + "PanelMenu/Menu_view/";
  for (const Case& c : cases) {
    // Starts over from a fresh record, so the option the first row left on is off again for the
    // second.
    Play();
    TapAndSettle(std::string(kBar) + "BtnMenu");
    // Three taps from off: on, off, on. Ending on matters, because the check after the scene
    // change expects the mark to be showing.
    for (const bool expected : {true, false, true}) {
      Tap(view + c.button);
      EXPECT_EQ(gm().saveData.*c.member, expected) << c.button;
      EXPECT_EQ(FileRecord().*c.member, expected) << c.button;
      EXPECT_EQ(Object(view + c.check).activeSelf(), expected) << c.button;
    }
    // The other option is left alone, and a new scene shows the saved mark.
    for (const Case& other : cases) {
      if (other.button != c.button) {
        EXPECT_FALSE(FileRecord().*other.member) << c.button;
      }
    }
    // Loads another scene in the same engine, so the mark there must come from the saved option
    // and not from a tap.
    ASSERT_TRUE(engine_->LoadSceneNow("GameScene2"));
    EXPECT_TRUE(Object(view + c.check).activeSelf()) << c.button;
  }
}

// A distribution's own bug tracker: the report dialog names its site and says the tap leaves
// the game; the button opens exactly that address.
TEST_F(MenuTest, ReportDialogNamesAWebTrackerBySite) {
  // Must be set before Play, because Start copies the address into the engine's configuration.
  reportPageUrl_ = "https://bugs.example.org/cgi-bin/report?package=pawescape";
  for (const auto& [lang, notice] :
       {std::pair{"en", "Go to external site."}, {"jp", "外部サイトへ移動します"}}) {
    SCOPED_TRACE(lang);
    SaveData record = Played();
    record.selectLang = lang;
    Play(record);
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_contact/WebText"), notice);
    EXPECT_EQ(Label("CanvasGame/Dialog/Dialog_contact/BtnLink/Label"), "bugs.example.org");
  }
  std::vector<std::string> opened;
  // Installed after the loop, since each Play replaces the engine and a callback set on an earlier
  // one would be gone.
  engine_->openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  // The dialog shows only the host, but the opened address must keep its path and query.
  menu().GoToContactPage();
  EXPECT_EQ(opened, std::vector<std::string>{reportPageUrl_});
}

TEST_F(MenuTest, TipsContactAndTitleEntries) {
  Play();
  std::vector<std::string> opened;
  engine_->openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  const std::string view = std::string(kMenu) + "PanelMenu/Menu_view/";
  TapAndSettle(std::string(kBar) + "BtnMenu");
  Tap(view + "BtnHowToPlay");
  EXPECT_TRUE(Active("CanvasGame/Dialog/Dialog_album"))
      << "how to play starts from the welcome page";
  Tap("CanvasGame/Dialog/Dialog_album/BtnOK");
  EXPECT_TRUE(Active("CanvasGame/Dialog/Dialog_tips_0"));
  // The menu stays open behind the dialog, so its next entry can be tapped without opening it
  // again.
  gm().HideDialog();

  Tap(view + "BtnContact");
  EXPECT_TRUE(Active("CanvasGame/Dialog/Dialog_contact"));
  EXPECT_FALSE(Active("CanvasGame/Dialog/Dialog_album"));
  Tap("CanvasGame/Dialog/Dialog_contact/BtnLink");
  EXPECT_EQ(opened, std::vector<std::string>{reportPageUrl_});
  EXPECT_FALSE(Active("CanvasGame/Dialog"));

  // Unknown entries change nothing at all.
  const auto before = ReadTextFile(dataDir_ / ".savedata.json");
  // Compares the whole file before and after, so a change to any saved member would show.
  menu().OnClickSelectMenu("volume");
  EXPECT_EQ(ReadTextFile(dataDir_ / ".savedata.json"), before);

  // Kept last because it leaves the game scene, taking the menu with it.
  Tap(view + "BtnTitle");
  EXPECT_EQ(engine_->activeSceneName(), "Title");
}

TEST_F(MenuTest, TheBackdropClosesOnlyTheMenuPanel) {
  Play();
  const std::string fade = std::string(kMenu) + "PanelFade";
  TapAndSettle(std::string(kBar) + "BtnAlbum");
  // Called directly while the album is open, where it must do nothing.
  menu().OnClickMenuBack();
  EXPECT_TRUE(Active(std::string(kMenu) + "PanelAlbum"))
      << "only the menu closes from its backdrop";
  // The album is still open here, so this tap switches panels instead of opening one from nothing.
  TapAndSettle(std::string(kBar) + "BtnMenu");
  // A tap on the backdrop beside the panel closes the menu; the header is not told.
  const Vec2 outside{30, 700};
  engine_->input.QueuePointerDown(outside);
  Frames(1);
  engine_->input.QueuePointerUp(outside);
  Frames(1);
  EXPECT_FALSE(Active(fade));
  EXPECT_FALSE(Active(std::string(kMenu) + "PanelMenu"));
  EXPECT_EQ(menu().currentMenuContents, "");
  EXPECT_EQ(Sprite("BtnMenu"), "icon_close");
}

TEST_F(MenuTest, DialogsPopInEachTimeTheyAreShown) {
  Play();
  GameObject& contact = Object("CanvasGame/Dialog/Dialog_contact");
  for (int round = 0; round < 2; ++round) {
    gm().ShowDialog(2);
    // The first frame still shows the starting scale of 0.8, unlike the panels, which have already
    // moved one step by then.
    Frames(1);
    EXPECT_NEAR(contact.transform.scale.x, 0.8, 1e-4) << round;
    // Nine frames, half of the 0.3 s pop: 0.8 + 0.2 × 7/8 = 0.975, which lies between the two
    // bounds.
    Seconds(0.15);
    EXPECT_GT(contact.transform.scale.x, 0.9f) << "out-cubic is past 7/8 halfway";
    EXPECT_LT(contact.transform.scale.x, 1.0f);
    Seconds(0.15);
    EXPECT_NEAR(contact.transform.scale.x, 1, 1e-4) << round;
    gm().HideDialog();
    Frames(1);
  }
  // Staying shown does not restart it.
  gm().ShowDialog(2);
  Seconds(1);
  EXPECT_NEAR(contact.transform.scale.x, 1, 1e-4);
}

TEST_F(MenuTest, PressedButtonsShrinkAndReturnToTheirOwnScale) {
  Play();
  GameObject& button = Object(std::string(kBar) + "BtnMenu");
  // Uneven on purpose: a button that returned to a fixed scale of 1 would fail. Start has to run
  // again to pick up the new scale.
  button.transform.scale = {1.2f, 0.8f, 1};
  button.GetController<BtnOption>()->Start();  // as if the scene had started with this scale
  const Vec2 at = engine_->dispatcher.AimPoint(button);
  engine_->input.QueuePointerDown(at);
  Frames(1);
  // The press takes 0.05 off each axis rather than multiplying: 0.8 becomes 0.75, where the factor
  // that turns 1.2 into 1.15 would give about 0.767.
  EXPECT_NEAR(button.transform.scale.x, 1.15f, 1e-5);
  EXPECT_NEAR(button.transform.scale.y, 0.75f, 1e-5);
  EXPECT_NEAR(button.transform.scale.z, 0.95f, 1e-5);
  engine_->input.QueuePointerUp(at);
  Frames(1);
  EXPECT_EQ(button.transform.scale, Vec3(1.2f, 0.8f, 1));
  // The tap above opened the menu, so input is off until the panel settles; a press queued sooner
  // would not reach the button.
  Seconds(0.3);

  // A press whose release never arrives (input held under the finger) still lets go.
  engine_->input.QueuePointerDown(at);
  Frames(1);
  // Held only after the press has landed, so the button is already shrunk when its release is kept
  // from it.
  engine_->dispatcher.Hold("test");
  engine_->input.QueuePointerUp(at);
  Frames(1);
  EXPECT_EQ(button.transform.scale, Vec3(1.2f, 0.8f, 1));
}

}  // namespace
}  // namespace paw
