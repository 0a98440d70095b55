// SPDX-License-Identifier: GPL-3.0-or-later
// Taps on room-1 furniture that has nothing to do yet still answer: a message says why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "navigation/tap_pulse.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

// Starts room 1 from a record in which a piece of furniture has no use yet, brings it into view,
// taps it and compares the text of the message window. Each case runs the same steps in one order:
// restore the record, follow the route or turn on the overview, look up the target's screen point,
// tap, wait, read. Message() gives an empty string when the window is absent or hidden, so a tap
// that shows nothing fails the comparison.
class AnswersTest : public Room1Fixture {
 public:
  std::string Message() {
    GameObject* text = engine_->world.Find("CanvasGame/MessageWindow/MessageText");
    return text && text->activeInHierarchy() && text->text ? text->text->text : "";
  }
};

TEST_F(AnswersTest, FurnitureThatCannotBeUsedYetSaysWhy) {
  struct Case {
    const char* why;
    json record;
    std::vector<std::string> route;
    Vec3 facing;  // on the overview, where the player looks
    const char* target;
    const char* message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"the TV stands low over the shelf's doors", {}, {}, {0, 0, 0},
       "Room1/TVShelf/TVShelfBody", "The TV is in the way."},
      {"the door over the hatch before its button", {}, {}, {28, 90, 0},
       "Room1/HatchArea/HatchDoor", "It won't open."},
      {"the paws stay pushed in without the plate", {}, {"ladderSwitch"}, {},
       "Room1/LadderSwitch/PawBtns/PawBtn2", "The paw buttons are pushed in."},
      {"the window socket without its handle", {}, {"socket"}, {},
       "Room1/Furnishings/WindowSocket", "There's a hole to fit something in."},
      {"the hot valve's seat before the valve is fitted", {{"flagSinkDoor", "open"}},
       {"sink", "sink"}, {}, "Room1/Sink/Valves/Valve1", "The valve's handle is missing."},
      {"the TV before the remote", {{"flagTVLever", "up"}}, {"tvShelf"}, {},
       "Room1/TVShelf/TV", "It won't turn on."},
      {"the high shelf from the loft before its flap is open", {{"flagLadder", true}}, {"loft"},
       {10, 260, 0}, "Room1/Furnishings/HighShelf", "It's out of reach."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    json record = c.record;
    record["selectLang"] = "en";
    StartRoom(record);
    // With no route the player stays on the overview, where the angle decides what is in view. The
    // camera's own rotation is set along with newAngle, so the target is projected from the final
    // angle without running a turn first.
    if (c.route.empty()) {
      ctrl().newAngle = c.facing;
      camera().transform.euler = c.facing;
    }
    for (const std::string& request : c.route) Go(request);
    if (PlaceName(ctrl().cameraLocation) == "loft") {
      ctrl().newAngle = c.facing;
      camera().transform.euler = c.facing;
    }
    // Where "What can I tap?" rings it, a finger taps.
    Vec2 at{-1, -1};
    // A point still at -1 after the loop means that no spot carried the target's path. The ASSERT
    // then ends the whole test, so the later cases do not run.
    for (const TapSpot& s : TapTargetsInView(engine_->world, camera(), engine_->dispatcher)) {
      if (s.target->Path() == c.target) at = s.at;
    }
    ASSERT_GE(at.x, 0) << c.target << " is not offered";
    TapAt(at);
    Seconds(0.3);
    EXPECT_EQ(Message(), c.message);
  }
}

}  // namespace
}  // namespace paw::testing
