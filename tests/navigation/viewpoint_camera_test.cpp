// SPDX-License-Identifier: GPL-3.0-or-later
// The look-around drag every viewpoint camera shares, and the camera-facing sprites, run on
// room 1's camera.

#include "navigation/viewpoint_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navigation/billboard.h"
#include "navigation/room1_fixture.h"
#include "platform/log.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using nlohmann::json;

class LookAroundTest : public testing::Room1Fixture {
 protected:
  // Presses at `from`, moves past the drag threshold along x, then to `to`, and holds.
  // The view turns by the whole move from `from` to `to`.
  void DragHeld(Vec2 from, Vec2 to) {
    Down(from);
    Move(from + Vec2(31, 0));
    Move(to);
  }
  float Yaw() { return ctrl().newAngle.y; }
  float Pitch() { return ctrl().newAngle.x; }
};

TEST_F(LookAroundTest, SmallMovesNeverTurnTheViewAndPastThemTheWholeDragTurns) {
  StartRoom();
  const Vec3 start = camera().transform.euler;
  Down({500, 900});
  for (Vec2 p : {Vec2{530, 900}, Vec2{500, 930}, Vec2{530, 930}, Vec2{470, 870}}) {
    Move(p);
    EXPECT_FALSE(ctrl().isDragging) << p.x << "," << p.y;
    EXPECT_EQ(camera().transform.euler, start);
  }
  Move({500, 931});
  EXPECT_TRUE(ctrl().isDragging) << "30 px on one axis is enough";
  EXPECT_NEAR(Pitch(), 11 - 31 * 0.15f, 1e-4) << "counted from where the finger went down";
  Move({510, 941});
  EXPECT_NEAR(Yaw(), 180 + 10 * 0.2f, 1e-4);
  EXPECT_NEAR(Pitch(), 11 - 41 * 0.15f, 1e-4);
  EXPECT_EQ(camera().transform.euler, ctrl().newAngle);
  Up({520, 941});
  EXPECT_NEAR(Yaw(), 180 + 20 * 0.2f, 1e-4) << "the release's own move turns too";
  EXPECT_FALSE(ctrl().isDragging);
  EXPECT_FALSE(ctrl().isNotUI);
}

TEST_F(LookAroundTest, EqualDragsTurnEquallyHoweverTheFramesSplitThem) {
  // Each row: one drag of 130 px right and 60 px up, as frames of queued moves. Moves may
  // come in the press's frame or the release's, several to a frame, or not at all.
  struct Case {
    const char* name;
    std::vector<int> movesPerFrame;  // moves queued before each frame, the last with the release
    bool withPress = false;          // the first frame's moves come with the press
  };
  const Case cases[] = {
      {"slow", std::vector<int>(26, 1)},
      {"quick", {1, 1, 1, 1, 1, 1}},
      {"flick", {2}},
      {"all at once", {0, 13}},
      {"lumpy", {3, 0, 1, 5, 0, 4}},
      {"with the press", {4, 4, 5}, true},
  };
  for (const bool reverse : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reverse ? " reversed" : ""));
      StartRoom({{"cameraRotateReverse", reverse}});
      const Vec2 from{300, 700};
      const Vec2 by{130, 60};
      int total = 0;
      for (int n : c.movesPerFrame) total += n;
      engine_->input.QueuePointerDown(from);
      if (!c.withPress) Frames(1);
      int sent = 0;
      for (size_t f = 0; f < c.movesPerFrame.size(); ++f) {
        for (int i = 0; i < c.movesPerFrame[f]; ++i) {
          ++sent;
          engine_->input.QueuePointerMove(from + by * (static_cast<float>(sent) / total));
        }
        if (f + 1 == c.movesPerFrame.size()) engine_->input.QueuePointerUp(from + by);
        Frames(1);
      }
      const float sign = reverse ? -1.0f : 1.0f;
      EXPECT_NEAR(Yaw(), 180 + sign * 130 * 0.2f, 1e-3);
      EXPECT_NEAR(Pitch(), 11 - sign * 60 * 0.15f, 1e-3);
      EXPECT_FALSE(ctrl().isDragging);
    }
  }
}

TEST_F(LookAroundTest, DragDirectionsFollowTheReverseSetting) {
  struct Case {
    bool reverse;
    Vec2 move;
    float yaw;
    float pitch;
  };
  const Case cases[] = {
      {false, {50, 0}, 190, 11},  // right turns right
      {false, {0, 40}, 180, 5},   // up looks up
      {true, {50, 0}, 170, 11},
      {true, {0, 40}, 180, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reverse) + " " + std::to_string(c.move.x) + "," +
                 std::to_string(c.move.y));
    StartRoom({{"cameraRotateReverse", c.reverse}});
    DragHeld({300, 900}, Vec2{300, 900} + c.move);
    EXPECT_NEAR(Yaw(), c.yaw, 1e-3);
    EXPECT_NEAR(Pitch(), c.pitch, 1e-3);
  }
}

TEST_F(LookAroundTest, PitchStaysWithinThirtyDegreesAndYawWrapsAround) {
  StartRoom();
  DragHeld({540, 300}, {571, 1900});
  EXPECT_FLOAT_EQ(Pitch(), -30);
  EXPECT_NEAR(Angles().x, 330, 1e-3);
  Move({571, 10});
  EXPECT_FLOAT_EQ(Pitch(), 30);
  Up({571, 10});

  StartRoom();
  DragHeld({100, 900}, {1000, 900});  // +180 degrees: exactly round
  EXPECT_FLOAT_EQ(Yaw(), 0);
  Up({1000, 900});

  StartRoom();
  DragHeld({1040, 900}, {135, 900});  // -181 degrees: one below 0, nothing lost
  EXPECT_NEAR(Yaw(), 359, 1e-3);
}

TEST_F(LookAroundTest, PressOnTheInterfaceNeverTurnsTheView) {
  StartRoom({{"loadPosName", "loft"}});  // the back button is shown on the loft
  const Vec2 button = ScreenPointOf("CanvasCamera/BtnBack");
  const Vec3 start = camera().transform.euler;
  std::vector<std::string> log;
  const LogSink previous = SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  // The line is touch detail: only a verbose log carries it.
  SetVerboseLog(true);
  DragHeld(button, button + Vec2(400, 600));
  SetVerboseLog(false);
  SetLogSink(previous);
  EXPECT_EQ(log, std::vector<std::string>{"press over interface layer 5"});
  // The press and what lies under it stay for the inventory's own drag test.
  EXPECT_EQ(ctrl().eventSystem, &engine_->dispatcher);
  EXPECT_EQ(ctrl().pointer.position, button);
  ASSERT_FALSE(ctrl().result.empty());
  EXPECT_EQ(ctrl().result.front().object, &Object("CanvasCamera/BtnBack"));
  EXPECT_FALSE(ctrl().isNotUI);
  EXPECT_EQ(camera().transform.euler, start);
  Up(button + Vec2(400, 600));
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft") << "the finger left the button: no tap";

  // Furniture is part of the room: a drag that starts on it turns the view.
  StartRoom();
  const Vec2 table = ScreenPointOf("Room1/Furnishings/Table");
  DragHeld(table, table + Vec2(50, 0));
  EXPECT_NEAR(Yaw(), 190, 1e-3);
}

TEST_F(LookAroundTest, DragThatEndsOnTheFurnitureItStartedOnMovesNothing) {
  StartRoom();
  const Vec2 table = ScreenPointOf("Room1/Furnishings/Table");
  Down(table);
  Move(table + Vec2(60, 0));
  Move(table);
  Up(table);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_FALSE(PanelShown());
  Seconds(1);
  EXPECT_TRUE(ctrl().cameraTween.IsActive() == false);

  // The same place tapped without a drag is a request.
  TapAt(ScreenPointOf("Room1/Furnishings/Table"));
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "table");
}

TEST_F(LookAroundTest, InACloseUpADragThatStartsOnSomethingNeverTapsIt) {
  // The book row, with the missing book back: a tap pulls a book out.
  StartRoom({{"itemBook", "used"}});
  Go("chest");
  Go("books");
  ASSERT_EQ(PlaceName(ctrl().cameraLocation), "books");
  const Vec2 book = ScreenPointOf("Room1/Chest/Books/Book1");
  struct Case {
    const char* name;
    std::vector<Vec2> moves;  // from the press, one frame each, then the release on the book
  };
  const Case drags[] = {
      {"out sideways and back", {{40, 0}, {90, 0}, {40, 0}, {0, 0}}},
      {"up and back", {{0, 60}, {0, 0}}},
  };
  for (const Case& c : drags) {
    SCOPED_TRACE(c.name);
    Down(book);
    for (const Vec2 m : c.moves) Move(book + m);
    Up(book);
    Seconds(0.6);
    EXPECT_EQ(Controller<GameManager>("GameManager").saveData.bookStatus[1], "1")
        << "no book was pulled";
  }
  TapAt(book);
  Seconds(0.6);
  EXPECT_EQ(Controller<GameManager>("GameManager").saveData.bookStatus[1], "1pull")
      << "a tap still pulls it";
}

TEST_F(LookAroundTest, CloseUpsLockTheView) {
  StartRoom();
  Go("plant");
  const Vec3 pose = camera().transform.euler;
  DragHeld({300, 900}, {800, 1400});
  EXPECT_EQ(camera().transform.euler, pose);
  EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
}

TEST_F(LookAroundTest, DeviceAnimationsHandTheirEndAnglesBack) {
  StartRoom();
  camera().transform.euler = {350, 45, 0};
  ctrl().ResetCameraPosition();
  EXPECT_NEAR(Pitch(), -10, 1e-3) << "reported 350 is ten degrees up, not a clamp to 30";
  EXPECT_NEAR(Yaw(), 45, 1e-3);
  DragHeld({300, 900}, {331, 900});
  EXPECT_NEAR(Pitch(), -10, 1e-3);
  Up({331, 900});

  // The game manager hands them back the same way when input resumes after a pause.
  GameManager& gm = Controller<GameManager>("GameManager");
  ASSERT_TRUE(gm.setCameraTargetAngles);
  gm.setCameraTargetAngles({340, 100, 0});
  EXPECT_NEAR(Pitch(), -20, 1e-3);
  EXPECT_NEAR(Yaw(), 100, 1e-3);
  Go("plant");
  ASSERT_TRUE(gm.hideCameraBackButton);
  gm.hideCameraBackButton();
  EXPECT_FALSE(BackShown());

  // The hooks live in the game manager: once the camera is gone and freed they do nothing
  // (the sanitizer run catches a call into the freed controller).
  engine_->world.Destroy(ctrl().object());
  Frames(1);
  gm.setCameraTargetAngles({340, 100, 0});
  gm.hideCameraBackButton();
  gm.ReturnEventSystems();
}

TEST_F(LookAroundTest, ItemZoomPausesTheViewAndTheBackButtonClosesItFirst) {
  StartRoom();
  Go("chest");
  GameObject& backdrop = Object("CanvasGame/PanelBackBlack");
  ctrl().zoomItemsBack = &backdrop;
  backdrop.SetActive(true);
  int closes = 0;
  ctrl().closeZoomView = [&] {
    ++closes;
    backdrop.SetActive(false);
  };
  ctrl().OnClickBtnBack();
  EXPECT_EQ(closes, 1);
  Seconds(1);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "chest")
      << "closing the zoom view is all the button does";
  ctrl().OnClickBtnBack();
  Seconds(1);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");

  backdrop.SetActive(true);
  const Vec3 pose = camera().transform.euler;
  DragHeld({300, 900}, {800, 900});
  EXPECT_EQ(camera().transform.euler, pose);
}

TEST_F(LookAroundTest, ZoomModeHoldsEveryRequest) {
  StartRoom();
  Controller<GameManager>("GameManager").onZoomMode = true;
  ctrl().MoveCameraPosition("plant");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_FALSE(PanelShown());
  Controller<GameManager>("GameManager").onZoomMode = false;
  ctrl().MoveCameraPosition("plant");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "plant");

  // An open zoom view holds them too, whatever the flag says.
  StartRoom();
  GameObject& backdrop = Object("CanvasGame/PanelBackBlack");
  ctrl().zoomItemsBack = &backdrop;
  backdrop.SetActive(true);
  ctrl().MoveCameraPosition("plant");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_FALSE(PanelShown());
}

TEST(BillboardTest, FacesItsCameraAfterEveryFrameAndIdlesWithoutOne) {
  GameObject camera("Camera");
  camera.transform.position = {1, 2, 3};
  camera.transform.euler = {20, 130, 0};
  GameObject quad("Quad");
  quad.transform.euler = {5, 6, 7};
  auto& billboard = static_cast<Billboard&>(quad.AddController(std::make_unique<Billboard>()));
  billboard.LateUpdate();
  EXPECT_EQ(quad.transform.euler, Vec3(5, 6, 7));
  billboard.SetTargetCamera(&camera);
  billboard.LateUpdate();
  const Vec3 back = quad.WorldRotation() * Vec3(0, 0, -1);
  EXPECT_NEAR(glm::dot(back, -camera.Forward()), 1, 1e-4) << "its face looks back at the camera";
}

}  // namespace
}  // namespace paw
