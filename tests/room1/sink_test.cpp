// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/sink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "save/save_file.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

// Drives the sink of room 1 from prepared records and checks, after a few taps, that the record,
// the scene objects, the sounds, the message window and the input hold agree. Open() restarts the
// room from a record, At() places the player, and the short tap helpers call the sink's handlers
// directly instead of sending a finger through the dispatcher. What a tap does depends on the
// viewpoint and the selected item, so both are set before it. Time must then run before end poses
// are read, while a few checks fall inside an animation on purpose.
class SinkTest : public Room1Fixture {
 public:
  Sink& sink() { return Controller<Sink>("Room1/Sink"); }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  SaveData& rec() { return gm().saveData; }
  // Room 1 with the record's members overridden, its texts in English.
  void Open(json record = json::object()) {
    record["selectLang"] = "en";
    StartRoom(record);
  }
  // Reads the save from the data directory, not from memory; a failed read gives a default
  // SaveData instead of ending the test.
  SaveData OnDisk() { return SaveFile(dataDir_).Read().value_or(SaveData{}); }
  // Sets the viewpoint field alone and runs no frames. The lookup's result is dereferenced, so the
  // name must be one that PlaceNamed knows.
  void At(const std::string& where) { ctrl().cameraLocation = *PlaceNamed(where); }
  bool Steaming() { return sink().steam->particles->playing; }
  // The tap helpers go around the dispatcher, so a hold on input does not stop them here; a test
  // has to ask for it through this.
  bool InputOn() { return engine_->dispatcher.enabled(); }
  std::string Message() {
    GameObject* text = engine_->world.Find("CanvasGame/MessageWindow/MessageText");
    return text && text->activeInHierarchy() && text->text ? text->text->text : "";
  }
  bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }
  // A tap of the player: the handler by its part name, then the scene runs on.
  void Handle() { sink().SinkPointerClick("sinkHandle"); }
  void Lever() { sink().SinkPointerClick("sinkLever"); }
  void Valve(int i) { sink().PointerClickValves(i); }
};

// The water, valve and basin rules, each from a record and a few taps at the sink.
TEST_F(SinkTest, WaterFlowsFillsAndCoolsAsTheValvesAndLeverSay) {
  // The five flags are the state 3.5 seconds after the taps. Water from the tap and water in the
  // basin are tracked apart: lowering the lever under hot water expects true, true, false, false,
  // true, since hot water still runs and steams while the basin has emptied.
  struct Case {
    const char* why;
    json record;
    std::function<void(SinkTest&)> taps;
    bool running, hotRunning, hotBasin, full, steam;
    const char* sound;  // must have played ("" for none)
    const char* message;
  };
  // Hot water running into a full basin, the start for the cases that take one thing away. Index 0
  // of waterValve is the cold valve and index 1 the hot one, which can be turned only once
  // itemValve is "used".
  const json hotFull = {{"runningWater", true},        {"waterValve", {true, true}},
                        {"flagRunningHotWater", true}, {"flagFillHotWater", true},
                        {"flagSinkFill", true},        {"flagSinkLever", true},
                        {"itemValve", "used"}};
  // clang-format off
  const std::vector<Case> cases = {
      {"both valves shut: the handle only jerks", {{"waterValve", {false, false}}},
       [](SinkTest& t) { t.Handle(); }, false, false, false, false, false, "",
       "The water shutoff valve is closed."},
      {"cold valve alone: the handle starts cold water", {}, [](SinkTest& t) { t.Handle(); },
       true, false, false, false, false, "", ""},
      {"closing the only open valve stops the water and it drains", {{"runningWater", true}},
       [](SinkTest& t) {
         // The loop below puts each case at the sink first, so a case that works the valves has to
         // move on itself. This record leaves waterValve at its default, with only the cold valve
         // open, so turning valve 0 shuts off the last supply.
         t.At("sinkValves");
         t.Valve(0);
       },
       false, false, false, false, false, "water_drain", ""},
      {"closing the hot valve keeps cold water running", hotFull,
       [](SinkTest& t) {
         // From {true, true} this shuts the hot valve only. The cold one still feeds the tap, so
         // running and full stay true while both hot flags drop.
         t.At("sinkValves");
         t.Valve(1);
       },
       true, false, false, true, false, "kacha", ""},
      {"raising the lever under running water fills the basin", {{"runningWater", true}},
       [](SinkTest& t) { t.Lever(); }, true, false, false, true, false, "kacha", ""},
      {"hot water starting into a raised plug fills hot",
       {{"waterValve", {true, true}}, {"itemValve", "used"}, {"flagSinkLever", true}},
       [](SinkTest& t) { t.Handle(); }, true, true, true, true, true, "", ""},
      {"lowering the lever under hot water drains and keeps the steam", hotFull,
       [](SinkTest& t) { t.Lever(); }, true, true, false, false, true, "water_drain", ""},
      {"cold water started into a hot basin cools it",
       {{"waterValve", {true, false}}, {"flagFillHotWater", true}, {"flagSinkFill", true},
        {"flagSinkLever", true}},
       [](SinkTest& t) { t.Handle(); }, true, false, false, true, false, "", ""},
      {"opening the hot valve under running water heats the full basin",
       {{"runningWater", true}, {"flagSinkFill", true}, {"flagSinkLever", true}, {"itemValve", "used"}},
       [](SinkTest& t) {
         // The hot valve is shut by default, so this turn opens it. With the water already running
         // and the plug raised, the tap and the basin both become hot without a touch of the
         // handle.
         t.At("sinkValves");
         t.Valve(1);
       },
       true, true, true, true, true, "kacha", ""},
      {"the handle away from the sink does nothing", {{"waterValve", {false, false}}},
       [](SinkTest& t) {
         // The valves are shut as in the first case, but no message is expected: the viewpoint
         // alone keeps the handle from answering.
         t.At("sinkValves");
         t.Handle();
       },
       false, false, false, false, false, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Open(c.record);
    At("sink");
    c.taps(*this);
    // Taken before time runs on, so this is the answer to the tap itself and not whatever the
    // window holds 3.5 seconds later.
    const std::string message = Message();
    Seconds(3.5);
    const auto sounds = TakeSounds();
    EXPECT_EQ(rec().runningWater, c.running);
    EXPECT_EQ(rec().flagRunningHotWater, c.hotRunning);
    EXPECT_EQ(rec().flagFillHotWater, c.hotBasin);
    EXPECT_EQ(rec().flagSinkFill, c.full);
    EXPECT_EQ(Steaming(), c.steam);
    EXPECT_EQ(message, c.message);
    // An empty sound means that nothing is checked, not that the sink must be silent.
    if (*c.sound) {
      EXPECT_TRUE(Played(sounds, c.sound)) << c.sound;
    }
    EXPECT_TRUE(InputOn()) << "input stays held";
    // What the player sees agrees with the record.
    EXPECT_NEAR(sink().sinkHandle->transform.euler.z, c.running ? 15 : 0, 1e-3);
    EXPECT_NEAR(sink().water1->transform.scale.y, c.running ? 1 : 0, 1e-3);
    EXPECT_EQ(sink().water3->activeSelf(), c.full);
    // And the file holds it.
    const SaveData onDisk = OnDisk();
    EXPECT_EQ(onDisk.runningWater, c.running);
    EXPECT_EQ(onDisk.flagSinkFill, c.full);
  }
}

TEST_F(SinkTest, StartingTheWaterBlocksInputUntilItRuns) {
  Open();
  At("sink");
  Handle();
  Frames(1);
  EXPECT_FALSE(InputOn());
  Seconds(0.6);
  EXPECT_FALSE(InputOn());
  Seconds(0.2);
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(sink().bubbles->particles->playing);
}

// The clay, its softening and the winding key, through the taps on the water.
TEST_F(SinkTest, ClaySoftensOnlyWhenHotWaterComesInAndGivesTheKeyOnceCool) {
  // Clay lies in a full, cold basin. Both valves are open but the water is not running, so the
  // next turn of the handle brings in hot water.
  const json coldFullWithClay = {{"flagSinkFill", true},
                                 {"flagSinkLever", true},
                                 {"itemClay", "sink"},
                                 {"waterValve", {true, true}},
                                 {"itemValve", "used"}};
  {
    SCOPED_TRACE("the handle starting hot water into the clay softens it");
    Open(coldFullWithClay);
    At("sink");
    Handle();
    Seconds(1);
    EXPECT_TRUE(rec().flagClay);
    EXPECT_FALSE(InputOn()) << "softening holds input";
    Seconds(2.5);
    EXPECT_TRUE(InputOn());
    EXPECT_NEAR(sink().clay->transform.scale.y, 0.2f, 1e-3);
    sink().WaterPointerClick();
    EXPECT_EQ(Message(), "Too hot.");
  }
  {
    SCOPED_TRACE("opening the hot valve under running water heats but does not soften");
    json r = coldFullWithClay;
    // Here cold water already runs and the hot valve is shut, so turning valve 1 brings the heat
    // without the handle. The basin and the clay are the same as before, yet only flagFillHotWater
    // may be set: heat in the basin is not enough to set flagClay.
    r["runningWater"] = true;
    r["waterValve"] = {true, false};
    Open(r);
    At("sinkValves");
    Valve(1);
    Seconds(1);
    EXPECT_TRUE(rec().flagFillHotWater);
    EXPECT_FALSE(rec().flagClay);
    At("sink");
    sink().WaterPointerClick();
    EXPECT_EQ(Message(), "Too hot.");
    EXPECT_TRUE(sink().clay->activeSelf()) << "hot clay is not taken";
  }
  {
    SCOPED_TRACE("once cooled, the first tap takes the key and leaves the clay");
    json r = coldFullWithClay;
    // flagClay without flagFillHotWater stands for clay that was softened earlier and whose water
    // has cooled since.
    r["flagClay"] = true;
    Open(r);
    EXPECT_NEAR(sink().clay->transform.scale.x, 1.3f, 1e-3) << "restored softened";
    At("sink");
    sink().WaterPointerClick();
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(sink().clay->activeSelf());
    // The test marks the key as held itself. The tap before this must leave the clay in place, and
    // the tap after it, with the key in hand, must clear it away.
    rec().itemNejimaki = ItemState::kGet;
    sink().WaterPointerClick();
    EXPECT_FALSE(sink().clay->activeSelf()) << "then the clay itself";
  }
  {
    SCOPED_TRACE("clay dropped into a hot basin softens right after the drop");
    Open({{"flagSinkFill", true}, {"flagFillHotWater", true}, {"itemClay", "get"}});
    At("sink");
    // The selected item decides what a tap on the water means: with the clay selected it is a
    // drop, not an attempt to take something out.
    gm().selectItem = "clay";
    sink().WaterPointerClick();
    EXPECT_TRUE(rec().flagClay) << "decided at once";
    EXPECT_TRUE(sink().clay->activeSelf());
    // The drop and the softening must hold input without a gap between them. It is still held at
    // 0.7 s and free by 3.7 s, when the clay has reached its resting height and its widened shape.
    Seconds(0.7);
    EXPECT_FALSE(InputOn()) << "held from the drop into the softening";
    Seconds(3);
    EXPECT_TRUE(InputOn());
    EXPECT_NEAR(sink().clay->transform.position.y, 0.285f, 1e-3);
    EXPECT_NEAR(sink().clay->transform.scale.z, 1.5f, 1e-3);
  }
}

TEST_F(SinkTest, TankAndPlateNeedWaterOfTheRightKind) {
  // `tank` and `plate` are the spellings expected in the record after the tap. They are empty
  // where the record never gave the player that item.
  struct Case {
    const char* why;
    json record;
    const char* item;
    const char* message;
    const char* tank;
    const char* plate;
  };
  const json running = {{"runningWater", true}};
  // clang-format off
  const std::vector<Case> cases = {
      {"a broken tank leaks", {{"runningWater", true}, {"itemTank", "broken"}}, "tank",
       "If we don't, the water will leak.", "broken", ""},
      {"the mended tank fills from cold water", {{"runningWater", true}, {"itemTank", "get"}}, "tank",
       "", "water", ""},
      {"not from hot water", {{"runningWater", true}, {"flagRunningHotWater", true}, {"itemTank", "get"}},
       "tank", "Let's turn on the water.", "get", ""},
      {"not from a dry basin", {{"itemTank", "get"}}, "tank", "", "get", ""},
      {"the empty water gun asks for the tank", running, "watergun", "Let's fill the tank with water.",
       "", ""},
      {"the dirty plate is washed", {{"runningWater", true}, {"itemPlate", "dirt"}}, "plate", "", "",
       "water"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Open(c.record);
    At("sink");
    gm().selectItem = c.item;
    sink().WaterPointerClick();
    // No time has run since the tap, so the message and the new item state must be there at once.
    // The second that follows is for the input hold to end.
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Spelling(rec().itemTank), c.tank);
    EXPECT_EQ(Spelling(rec().itemPlate), c.plate);
    Seconds(1);
    EXPECT_TRUE(InputOn());
  }
}

TEST_F(SinkTest, DoorRattlesWhileLockedThenSwingsAndFreesTheKnob) {
  Open();
  At("sink");
  sink().SinkPointerClick("sinkDoor");
  // Short enough to catch the left leaf in the middle of its jolt; half a second later both leaves
  // must be back at 0.
  Seconds(0.05);
  EXPECT_GT(sink().sinkDoorLeft->LocalEulerAngles().y, 0.1f) << "the left leaf jolts";
  Seconds(0.5);
  EXPECT_EQ(rec().flagSinkDoor, DoorState::kLock);
  EXPECT_NEAR(sink().sinkDoorLeft->LocalEulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(sink().sinkDoorRight->LocalEulerAngles().y, 0, 1e-3) << "no wide swing";
  EXPECT_TRUE(Played(TakeSounds(), "lock_01"));

  // Puts the door straight into the shut but unlocked state, so the same tap now opens it instead
  // of rattling it.
  rec().flagSinkDoor = DoorState::kClose;
  sink().SinkPointerClick("sinkDoor");
  Seconds(0.5);
  EXPECT_EQ(rec().flagSinkDoor, DoorState::kOpen);
  EXPECT_NEAR(sink().sinkDoorLeft->LocalEulerAngles().y, 110, 1e-2);
  // 250 is 360 - 110: the right leaf swings as far as the left one, in the opposite direction.
  EXPECT_NEAR(sink().sinkDoorRight->LocalEulerAngles().y, 250, 1e-2);
  EXPECT_TRUE(Tappable("Room1/Sink/SinkCabinet"));
  // The first look inside is an album photo; its reward runs out first.
  Seconds(6);
  ASSERT_TRUE(InputOn());

  // The knob from outside rattles only while the door is shut; inside, its catch frees it.
  At("sinkDoor");
  sink().SinkPointerClick("doorKnob");
  EXPECT_EQ(rec().itemKnob, ItemState::kSet);
  // The record already says the knob is free, but the animation goes on holding input. It must be
  // over within the next 1.5 s, with the key turned to 270, a quarter turn back from 0.
  Frames(2);
  EXPECT_FALSE(InputOn());
  Seconds(1.5);
  EXPECT_TRUE(InputOn());
  EXPECT_NEAR(sink().sinkDoorKnobKey->LocalEulerAngles().x, 270, 1e-2);

  At("sink");
  sink().SinkPointerClick("sinkDoor");
  Seconds(0.5);
  EXPECT_EQ(rec().flagSinkDoor, DoorState::kClose);
  EXPECT_FALSE(Tappable("Room1/Sink/SinkCabinet"));
  EXPECT_EQ(OnDisk().itemKnob, ItemState::kSet);
}

// Fitting and opening are separate taps. The first tap with the valve selected shows it in its
// seat at once and slides it into place within half a second, while waterValve[1] stays false, so
// fitting alone lets no hot water through.
TEST_F(SinkTest, TheValveSeatTakesOnlyTheValveAndTheFittedValveStartsShut) {
  Open();
  At("sinkValves");
  EXPECT_FALSE(sink().valveRedRender->activeSelf());
  Valve(1);
  EXPECT_FALSE(sink().valveRedRender->activeSelf()) << "nothing selected";
  gm().selectItem = "valve";
  Valve(1);
  EXPECT_TRUE(sink().valveRedRender->activeSelf());
  Seconds(0.5);
  EXPECT_NEAR(sink().valve[1]->transform.position.x, -0.049f, 1e-4);
  EXPECT_FALSE(rec().waterValve[1]);
  EXPECT_TRUE(Played(TakeSounds(), "kacha"));
}

// A record from every step restores the same poses without animation.
TEST_F(SinkTest, RestartReproducesTheSinkFromTheRecord) {
  // The record mixes states that leave different poses, so that each one can be read back. With
  // waterValve {false, true}, the shut cold valve must stand at 90 degrees and the open hot one at
  // 0. The test runs no time after Open(), so the poses have to come from the restore and not from
  // an animation.
  Open({{"runningWater", true},
        {"waterValve", {false, true}},
        {"itemValve", "used"},
        {"flagRunningHotWater", true},
        {"flagSinkFill", true},
        {"flagSinkLever", true},
        {"flagFillHotWater", true},
        {"flagSinkDoor", "open"},
        {"itemClay", "sink"},
        {"flagClay", true},
        {"itemKnob", "set"}});
  Sink& s = sink();
  EXPECT_NEAR(s.valve[0]->transform.euler.x, 90, 1e-3);
  EXPECT_NEAR(s.valve[1]->transform.euler.x, 0, 1e-3);
  EXPECT_TRUE(s.valveRedRender->activeSelf());
  EXPECT_NEAR(s.sinkHandle->transform.euler.z, 15, 1e-3);
  EXPECT_NEAR(s.sinkLever->transform.position.y, 0.39f, 1e-4);
  EXPECT_NEAR(s.water3->transform.position.y, 0.351f, 1e-4);
  EXPECT_TRUE(s.water3->activeSelf());
  // A full basin is drawn by water3 alone; water2 must be off, or both would show.
  EXPECT_FALSE(s.water2->activeSelf());
  EXPECT_NEAR(s.bubblesObject->transform.position.y, 0.35f, 1e-4);
  EXPECT_TRUE(Steaming());
  EXPECT_NEAR(s.sinkDoorLeft->transform.euler.y, 110, 1e-3);
  EXPECT_NEAR(s.sinkDoorKnobKey->transform.euler.x, 270, 1e-3);
  EXPECT_TRUE(s.clay->activeSelf());
  EXPECT_NEAR(s.clay->transform.scale.y, 0.2f, 1e-4);
  EXPECT_FALSE(s.audioSource->audio->playing) << "the water sound waits for the handle";

  // The opposite record: the clay and the knob are with the player, so neither may appear at the
  // sink, and the empty basin keeps water2 shrunk to nothing.
  Open({{"itemClay", "hot"}, {"itemKnob", "get"}});
  EXPECT_FALSE(sink().clay->activeSelf());
  EXPECT_FALSE(sink().sinkDoorKnob->activeSelf()) << "a taken knob is gone from the door";
  EXPECT_NEAR(sink().water2->transform.scale.x, 0, 1e-4);
}

}  // namespace
}  // namespace paw::testing
