// SPDX-License-Identifier: GPL-3.0-or-later
// The three cutscenes, loaded from their real scene files, and the pose clips that make
// their characters' animation triggers visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "scenes/skip_hold.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Plays the cutscene scene files frame by frame through the engine and compares camera, overlay,
// triggers, sounds and scene changes with what is wanted at given times. FrameAt turns seconds
// into frame numbers at 60 a second, rounding so that a product just below a whole number does not
// lose a frame, and RunTo runs the frames still lacking. The skip tests store a watched mark
// before Start, hold a finger down and count frames until the scene changes. The clip tests write
// a small scene into a temporary folder and step an engine of their own.
constexpr float kTolerance = 1e-3f;

// Frames of 1/60 s until `seconds` of a sequence that started with the scene.
int FrameAt(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// Compares axis by axis within the tolerance, because tweened values carry float rounding; a
// failure names both the moment and the axis.
void ExpectVec(Vec3 actual, Vec3 wanted, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], wanted[i], kTolerance) << what << " [" << i << "]";
}

class CutsceneTest : public testing::GameFixture {
 protected:
  // Runs frames until the scene has run for `seconds`.
  void RunTo(double seconds) {
    // Subtracting the frames already run makes the argument a time since the scene's start, not a
    // duration, so calls in one test must come in rising order. After a start at frame 0, RunTo(4)
    // runs 240 frames and RunTo(6.5) then runs 150 more.
    Frames(FrameAt(seconds) - static_cast<int>(engine_->clock.frameCount));
  }
  GameObject& rig() { return Object("CameraRig"); }
  // The wanted angles pass through NormalizeEuler, so a shot can be written with a negative angle
  // such as -120 and still be compared in the form LocalEulerAngles gives.
  void ExpectRig(Vec3 position, Vec3 euler, float fieldOfView, const std::string& when) {
    ExpectVec(rig().transform.position, position, when + " position");
    ExpectVec(rig().LocalEulerAngles(), NormalizeEuler(euler), when + " rotation");
    EXPECT_NEAR(rig().camera->fieldOfView, fieldOfView, kTolerance) << when;
  }
};

TEST_F(CutsceneTest, ScenesAndTheirCharacterPartsLoadWithoutComplaint) {
  for (const std::string scene :
       {"Movie1", "Movie2", "Movie3_true", "GameClear", "GameClear_normal"}) {
    // The sink keeps a reference to this vector, which dies at the end of the loop body, so the
    // earlier sink has to be put back before then.
    std::vector<std::string> logged;
    const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    Start(scene);
    SetLogSink(previous);
    EXPECT_EQ(engine_->activeSceneName(), scene);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(logged.empty()) << scene << ": " << logged.front();
    ASSERT_NE(engine_->MainCamera(), nullptr) << scene;
    EXPECT_NE(engine_->world.Find("SoundManager"), nullptr) << scene;
  }
}

// Runs 120 frames beyond the expected end and records every change of scene with its frame. A load
// that comes twice then shows as a second entry, and one that comes early or late as a wrong frame
// number.
TEST_F(CutsceneTest, EachLoadsItsNextSceneOnceAtTheEndOfItsSequence) {
  struct Case {
    std::string scene;
    double seconds;
    std::string next;
  };
  for (const Case& c : {Case{"Movie1", 18.5, "GameScenePrologue"},
                        Case{"Movie2", 20.6, "GameScene2"}, Case{"Movie3_true", 20, "GameClear"}}) {
    Start(c.scene);
    std::vector<std::string> logged;
    const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    std::vector<std::pair<int, std::string>> changes;
    std::string current = c.scene;
    const int end = FrameAt(c.seconds);
    for (int frame = 1; frame <= end + 120; ++frame) {
      // Asked only while the cutscene is still the active scene, because the scene that follows
      // may turn input on.
      if (current == c.scene) {
        EXPECT_FALSE(engine_->dispatcher.enabled()) << c.scene << " has no skip";
      }
      Frames(1);
      if (engine_->activeSceneName() != current) {
        current = engine_->activeSceneName();
        changes.emplace_back(frame, current);
      }
    }
    SetLogSink(previous);
    // A scene still being written falls back to the title with a log line naming it.
    ASSERT_EQ(changes.size(), 1u) << c.scene;
    // The load must fall on the exact frame: 18.5 s of Movie1 is frame 1110, 20.6 s of Movie2 is
    // 1236 and 20 s of Movie3_true is 1200.
    EXPECT_EQ(changes[0].first, end) << c.scene;
    // The quotes are part of the search, so a log line about a longer scene name that merely
    // begins with the wanted one does not count.
    const bool named = std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
      return l.find("\"" + c.next + "\"") != std::string::npos;
    });
    EXPECT_TRUE(changes[0].second == c.next || (changes[0].second == "Title" && named)) << c.scene;
  }
}

// The three skippable cutscenes and the scene each ends in.
struct Skippable {
  std::string scene;
  std::string next;
};
const Skippable kSkippable[] = {
    {"Movie1", "GameScenePrologue"}, {"Movie2", "GameScene2"}, {"Movie3_true", "GameClear"}};

class SkipTest : public CutsceneTest {
 protected:
  static constexpr Vec2 kFinger{300, 700};
  void Watched(const std::string& scene) {
    // The pieces join into {"watched_Movie1": "1"} for Movie1. The test writes it before Start, so
    // the mark is on disk when the scene begins.
    WriteData("preferences.json", R"({"watched_)" + scene + R"(": "1"})");
  }
  GameObject& ring() { return Object("Canvas/SkipRing"); }
  int LitMarks() {
    int lit = 0;
    // The && gives a bool that adds 1 or 0, so only active children named Mark are counted and the
    // ring's other children are passed over.
    for (const auto& mark : ring().children()) lit += mark->name() == "Mark" && mark->activeSelf();
    return lit;
  }
  // Frames until the scene changes, at most `limit`; the frame count it took, or -1.
  int FramesUntilLoad(int limit) {
    // The starting scene is remembered first and compared after each frame, so a result of 1 means
    // that the very next frame changed the scene.
    const std::string scene = engine_->activeSceneName();
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (engine_->activeSceneName() != scene) return frame;
    }
    return -1;
  }
};

TEST_F(SkipTest, AHeldPressEndsAWatchedCutsceneWithItsOwnLoadAndATapDoesNot) {
  for (const Skippable& c : kSkippable) {
    SCOPED_TRACE(c.scene);
    Watched(c.scene);
    Start(c.scene);
    Seconds(2);
    // Down and Up with no wait between them make a tap, and the second press is let go after 0.3
    // s, short of the one-second hold. The second that follows gives a late reaction time to show.
    Down(kFinger);
    Up(kFinger);
    Down(kFinger);
    Seconds(0.3);
    Up(kFinger);
    Seconds(1);
    EXPECT_EQ(engine_->activeSceneName(), c.scene) << "short presses do nothing";
    EXPECT_FALSE(ring().activeSelf());

    Down(kFinger);
    Seconds(0.5);
    ASSERT_TRUE(ring().activeSelf());
    const Vec3 at = ring().transform.position;
    // The ring's position is measured from the middle of the screen, so a finger at (300, 700)
    // puts it at (-240, -260).
    EXPECT_NEAR(at.x, kFinger.x - 540, kTolerance) << "under the finger";
    EXPECT_NEAR(at.y, kFinger.y - 960, kTolerance);
    // With 31 of 60 frames held the ring is just past half, and a difference of one mark leaves
    // room for rounding.
    EXPECT_NEAR(LitMarks(), SkipHold::kMarks / 2, 1) << "half full after half the hold";
    EXPECT_FALSE(engine_->dispatcher.enabled()) << "the cutscene still holds input";
    // The press's own frame and 30 more make 31 of the 60 frames of a one-second hold.
    EXPECT_EQ(FramesUntilLoad(60), 29);
    EXPECT_EQ(engine_->activeSceneName(), c.next);
    // 1500 frames is longer than the longest cutscene, which takes 1236, so a sequence that went
    // on after the skip and loaded its scene again would be caught here.
    EXPECT_EQ(FramesUntilLoad(60 * 25), -1) << "loaded once";
  }
}

TEST_F(SkipTest, AFirstShowingCannotBeSkippedAndIsRememberedOnceSeenToItsEnd) {
  // An unrelated key is stored beforehand to prove later that writing the watched mark keeps the
  // other preferences.
  WriteData("preferences.json", R"({"check_gameclear": "gameclear"})");
  for (const Skippable& c : kSkippable) {
    SCOPED_TRACE(c.scene);
    Start(c.scene);
    Seconds(1);
    Down(kFinger);
    // The press lasts three times the hold that skips a watched cutscene, so the missing ring
    // comes from the first showing and not from letting go too early.
    Seconds(3);
    EXPECT_FALSE(ring().activeSelf());
    EXPECT_EQ(engine_->activeSceneName(), c.scene);
    Up(kFinger);
    // Part of the way through there must be no mark yet, or a player who left early could skip the
    // rest next time. The data folder is shared by the three rounds, so this also shows that one
    // cutscene's mark does not count for another.
    EXPECT_FALSE(engine_->preferences.HasKey(SkipHold::WatchedKey(c.scene)));
    // A result of -1 would mean that no load came within 25 s; the press that was refused must not
    // stop the sequence from reaching its own end.
    ASSERT_GT(FramesUntilLoad(60 * 25), 0);
    EXPECT_EQ(engine_->activeSceneName(), c.next);
    // Kept on disk, beside what the store already held, and the next showing can be skipped.
    const auto stored = nlohmann::json::parse(
        ReadTextFile(dataDir_ / "preferences.json").value_or("{}"), nullptr, false);
    // A missing key reads as an empty string and fails the comparison, with the whole stored
    // object in the message.
    EXPECT_EQ(stored.value(SkipHold::WatchedKey(c.scene), ""), "1") << stored;
    EXPECT_EQ(stored.value("check_gameclear", ""), "gameclear") << stored;
    Start(c.scene);
    // Down already runs the press's own frame, so 59 more complete the 60 of the hold. Starting
    // again shows that the mark is read back from disk.
    Down(kFinger);
    EXPECT_EQ(FramesUntilLoad(90), 59) << "a second from the press";
    EXPECT_EQ(engine_->activeSceneName(), c.next);
  }
}

TEST_F(CutsceneTest, Movie1CutsToEachShotAtItsTime) {
  Start("Movie1");
  const Vec3 opening = rig().transform.position;
  EXPECT_EQ(Object("Canvas/ImageBackBlack").image->color, Color(0, 0, 0, 1));
  RunTo(2);
  EXPECT_NEAR(Object("Canvas/ImageBackBlack").image->color.w, 0.5f, kTolerance) << "linear fade-in";

  // Frame 239 still has the opening position and frame 240, the first shot below, has the new one,
  // which makes the change a cut and not a move.
  RunTo(4 - 1.0 / 60);
  ExpectVec(rig().transform.position, opening, "one frame before the first cut");
  struct Shot {
    double at;
    Vec3 position;
    Vec3 euler;
    float fieldOfView;
  };
  // The shot at 15.5 s is midway between those at 13.5 and 17.5. Its height is (2.35 + 1.47) / 2 =
  // 1.91 and its tilt (35 + 15) / 2 = 25, while the lens has covered three quarters of the way: 70
  // - 22 * 0.75 = 53.5.
  for (const Shot& s : {Shot{4, {-1.3f, 1.17f, -8.2f}, {-15, 120, 0}, 53},
                        Shot{6.5, {2.02f, 0.86f, 1.07f}, {-4, -120, 0}, 40},
                        Shot{13.5, {0, 2.35f, -2.15f}, {35, 0, 0}, 70},
                        // Halfway through the closing push-in: linear rig, out-quad lens.
                        Shot{15.5, {0, 1.91f, -2.33f}, {25, 0, 0}, 53.5f},
                        Shot{17.5, {0, 1.47f, -2.51f}, {15, 0, 0}, 48}}) {
    RunTo(s.at);
    ExpectRig(s.position, s.euler, s.fieldOfView, "at " + std::to_string(s.at));
  }
}

TEST_F(CutsceneTest, Movie1FliesTheAlbumAndCuesTheDogBetweenShots) {
  Start("Movie1");
  GameObject& album = Object("AlbumSpot/Album");
  Animator& dog = *Object("DogSpot/Dog").animator;
  Animator& tail = *Object("DogSpot/Dog/Tail").animator;
  struct Beat {
    double at;
    // Left empty where a beat checks just the triggers; the loop then skips the comparison.
    std::optional<Vec3> albumPosition;
    std::optional<Vec3> albumEuler;
    std::string dogTrigger;
    std::string tailTrigger;
  };
  // The beats one frame before 6.6 s and at 6.6 s pin the dog's stopTrigger to its frame, while
  // the tail has had its own trigger since 6.5 s. The album has the same position at 10 and 11.5
  // s, so it must rest between them.
  for (const Beat& b :
       {Beat{6.5, Vec3{0.6f, 1, -1.59f}, Vec3{10, 180, 0}, "", "idleTrigger"},
        Beat{6.6 - 1.0 / 60, {}, {}, "", "idleTrigger"},
        Beat{6.6, {}, {}, "stopTrigger", "idleTrigger"},
        Beat{8.3, Vec3{0.3f, 1.4f, 1.71f}, Vec3{20, 160, 0}, "stopTrigger", "idleTrigger"},
        Beat{10, Vec3{-1.35f, 1.9f, 1.71f}, Vec3{-3, 20, 0}, "stopTrigger", "idleTrigger"},
        Beat{11.5, Vec3{-1.35f, 1.9f, 1.71f}, {}, "stopTrigger", "idleTrigger"},
        Beat{13.5, Vec3{-0.81f, 1.97f, 1.3f}, Vec3{-20, -15, 0}, "lookBackTrigger",
             "lookBackTrigger"},
        Beat{16, Vec3{0.36f, 0.33f, -3.05f}, Vec3{-20, -15, 0}, "lookBackTrigger",
             "lookBackTrigger"}}) {
    RunTo(b.at);
    const std::string when = "at " + std::to_string(b.at);
    if (b.albumPosition) ExpectVec(album.transform.position, *b.albumPosition, when);
    if (b.albumEuler) ExpectVec(album.LocalEulerAngles(), NormalizeEuler(*b.albumEuler), when);
    EXPECT_EQ(dog.lastTrigger, b.dogTrigger) << when;
    EXPECT_EQ(tail.lastTrigger, b.tailTrigger) << when;
  }
  // lastTrigger cannot show a trigger sent twice in a row, so the counts do: stopTrigger and
  // lookBackTrigger for the dog, idleTrigger and lookBackTrigger for the tail.
  EXPECT_EQ(dog.triggerCount, 2);
  EXPECT_EQ(tail.triggerCount, 2);
}

TEST_F(CutsceneTest, Movie2ClimbsDownOneRungPerLadderSoundThenLands) {
  Start("Movie2");
  // Drops the names gathered while the scene loaded, so that the loop sees only sounds played in
  // its own frames.
  SoundManager::instance->TakePlayedNames();
  std::vector<int> ladderFrames;
  std::vector<int> landingFrames;
  // Stops at frame 1235, one before the next scene loads, so that scene's sounds stay out of the
  // lists.
  for (int frame = 1; frame < FrameAt(20.6); ++frame) {
    Frames(1);
    for (const std::string& name : SoundManager::instance->TakePlayedNames()) {
      if (name == "ladder") ladderFrames.push_back(frame);
      if (name == "landing") landingFrames.push_back(frame);
      EXPECT_TRUE(name == "ladder" || name == "landing") << name;
    }
  }
  std::vector<int> rungs;
  // The expected times go through the same rounding as the sequence's end, which lets frames be
  // compared exactly: 1.8 s is frame 108 and 9.1 s is frame 546.
  for (double t : {1.8, 2.6, 3.4, 4.2, 5.1, 6.0, 7.0, 8.0, 9.1}) rungs.push_back(FrameAt(t));
  EXPECT_EQ(ladderFrames, rungs);
  EXPECT_EQ(landingFrames, std::vector<int>{FrameAt(10.2)});
}

TEST_F(CutsceneTest, Movie2RigReachesEachPoseOfTheDescent) {
  Start("Movie2");
  const Vec3 top = rig().transform.position;
  struct Pose {
    double at;
    std::optional<float> height;
    std::optional<Vec3> euler;
  };
  // Height and angle are optional because some moments pin only one of them. At 1.8 s the rig is
  // still at its starting height, read from the scene and not repeated here as a number.
  for (const Pose& p : {Pose{1.8, top.y, std::nullopt}, Pose{2.6, 8.8f, std::nullopt},
                        Pose{4.2, 7.2f, std::nullopt}, Pose{5.8, std::nullopt, Vec3{15, 90, 0}},
                        Pose{10.2, 2.4f, Vec3{15, 90, 0}}, Pose{11.6, 1.6f, Vec3{20, 90, 0}},
                        Pose{14.6, 1.6f, Vec3{5, 270, 0}}, Pose{18.6, 1.6f, Vec3{0, 270, 0}}}) {
    RunTo(p.at);
    const std::string when = "at " + std::to_string(p.at);
    if (p.height) {
      EXPECT_NEAR(rig().transform.position.y, *p.height, kTolerance) << when;
    }
    if (p.euler) ExpectVec(rig().LocalEulerAngles(), NormalizeEuler(*p.euler), when);
  }
  RunTo(19.6);
  ExpectVec(rig().transform.position, {1.4f, 1.6f, 0}, "at 19.6");
  EXPECT_NEAR(Object("Canvas/ImageBackBlack").image->color.w, 0.5f, kTolerance)
      << "linear fade-out";
}

TEST_F(CutsceneTest, Movie3StartsTheRunAndTheSkyTogether) {
  Start("Movie3_true");
  GameObject& overlay = Object("Canvas/ImageBackBlack");
  GameObject& dust = Object("Pair/Dust");
  Animator& pair = *Object("Pair/DogAndHuman").animator;
  EXPECT_EQ(overlay.image->color, Color(1, 1, 1, 1)) << "the overlay keeps the scene's colour";
  // Read from the scene, so the test can tell that the speed stays as authored until the run
  // begins.
  const float sceneDustSpeed = dust.particles->startSpeed;

  RunTo(4);
  EXPECT_EQ(overlay.image->color, Color(1, 1, 1, 0));
  // Frame 323 must still show no trigger and the old dust speed; frame 324 must show both changes,
  // which ties the dust to the run.
  RunTo(5.4 - 1.0 / 60);
  EXPECT_EQ(pair.triggerCount, 0);
  EXPECT_EQ(dust.particles->startSpeed, sceneDustSpeed);
  RunTo(5.4);
  EXPECT_EQ(pair.lastTrigger, "runTrigger");
  EXPECT_GE(dust.particles->startSpeed, 0.1f);
  EXPECT_LT(dust.particles->startSpeed, 0.6f);

  RunTo(9);
  // 9 s lies midway between 4 and 14 s, and the album is midway between depths 2.2 and 15, at 8.6.
  EXPECT_NEAR(Object("FlyingAlbum").transform.position.z, (2.2f + 15) / 2, kTolerance) << "linear";
  RunTo(14);
  ExpectVec(Object("FlyingAlbum").transform.position, {0, 1.64f, 15}, "at 14");
  RunTo(16.5);
  EXPECT_NEAR(overlay.image->color.w, 0.5f, kTolerance);
}

TEST_F(CutsceneTest, Movie3SkyCyclesThroughItsThreeColoursAndRepeats) {
  Start("Movie3_true");
  struct Sky {
    double at;
    Color color;
  };
  // 17.5 s is halfway (out-quad: three quarters of the way) into the second cycle's first step.
  for (const Sky& s : {Sky{5, {1, 0.8f, 0.78f, 1}}, Sky{10, {0.75f, 0.83f, 0.86f, 1}},
                       Sky{15, {1, 0.88f, 0.86f, 1}}, Sky{17.5, {1, 0.82f, 0.8f, 1}}}) {
    RunTo(s.at);
    const Color c = rig().camera->background;
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(c[i], s.color[i], kTolerance) << "at " << s.at << " [" << i << "]";
  }
}

TEST_F(CutsceneTest, CharacterTriggersMoveTheirParts) {
  Start("Movie1");
  GameObject& tail = Object("DogSpot/Dog/Tail");
  GameObject& head = Object("DogSpot/Dog/Head");
  const Vec3 tailRest = tail.LocalEulerAngles();
  const Vec3 headRest = head.LocalEulerAngles();
  RunTo(6.5);
  EXPECT_EQ(tail.LocalEulerAngles(), tailRest) << "a pose starts from where the part is";
  // The tail wags for as long as the scene lasts.
  std::vector<float> yaws;
  // Samples the tail about every six frames after its trigger at 6.5 s. More than 8 samples must
  // differ from rest, which leaves room for a few that catch it passing through.
  for (double t = 6.6; t < 7.9; t += 0.1) {
    RunTo(t);
    yaws.push_back(tail.LocalEulerAngles().y);
  }
  EXPECT_GT(std::count_if(yaws.begin(), yaws.end(), [&](float y) { return y != tailRest.y; }), 8);
  // Angles are ordered by their signed distance from 0, so 350 counts as -10 and sorts below 10.
  // Plain numbers would put the two sides of the swing in the wrong order.
  const auto [lo, hi] = std::minmax_element(yaws.begin(), yaws.end(), [](float a, float b) {
    return DeltaAngle(0, a) < DeltaAngle(0, b);
  });
  EXPECT_GT(DeltaAngle(*lo, *hi), 30) << "swings from side to side";
  EXPECT_NE(head.LocalEulerAngles(), headRest) << "the dog looks up when it stops";
}

// CharacterAnimation on small scenes of its own, written into a private content folder.
class CharacterAnimationTest : public ::testing::Test {
 protected:
  CharacterAnimationTest() {
    RegisterGameControllers(registry_);
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    content_ = std::filesystem::temp_directory_path() / ("paw-clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content_ / "scenes");
  }
  ~CharacterAnimationTest() override {
    // The engine goes first, because its content and data folders lie inside the folder being
    // deleted.
    engine_.reset();
    std::filesystem::remove_all(content_);
  }

  // A character "Pup" with a child "Tail", the given clips and playOnStart.
  bool Load(const std::string& clips, const std::string& playOnStart = "",
            std::string* error = nullptr) {
    // The clips are pasted in as raw JSON, so a test can pass malformed steps. An empty
    // playOnStart leaves the key out altogether instead of writing an empty name.
    const std::string settings =
        R"({"clips": )" + clips +
        (playOnStart.empty() ? "" : R"(, "playOnStart": ")" + playOnStart + "\"") + "}";
    const std::string scene = R"({"objects": [{"name": "Pup", "animator": {},
        "controllers": [{"type": "CharacterAnimation", "settings": )" +
                              settings + R"(}], "children": [{"name": "Tail"}]}]})";
    EXPECT_TRUE(WriteFileAtomic(content_ / "scenes" / "Pup.json", scene));
    EngineConfig config;
    config.contentDir = content_;
    config.dataDir = content_ / "data";
    // The old engine is destroyed before a new one opens the same data folder.
    engine_.reset();
    // Only the engine's construction is silenced. The earlier sink is back before LoadSceneNow, so
    // a test that captures the log around Load still receives the messages about its scene.
    const LogSink previous = SetLogSink([](std::string_view) {});
    engine_ = std::make_unique<Engine>(config, registry_);
    SetLogSink(previous);
    return engine_->LoadSceneNow("Pup", error);
  }
  GameObject& pup() { return *engine_->world.Find("Pup"); }
  GameObject& tail() { return *engine_->world.Find("Pup/Tail"); }
  void Trigger(const std::string& name) { pup().animator->SetTrigger(name); }
  void Seconds(double s) {
    for (int i = 0; i < FrameAt(s); ++i) engine_->Frame(1.0 / 60);
  }

  // Declared before engine_, so it is destroyed after the engine that was built with it.
  ControllerRegistry registry_;
  std::filesystem::path content_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(CharacterAnimationTest, ClipsFollowTheirDelaysLoopsAndEases) {
  ASSERT_TRUE(Load(R"({
    "wag": [{"part": "Tail", "rotation": [0, 0, 20], "duration": 0.5, "loops": 2, "yoyo": true}],
    "sit": [{"part": ".", "position": [0, -1, 0], "scale": [2, 2, 2], "duration": 1, "delay": 0.5, "ease": "linear"}]})"));
  // Both clips run at once on different parts. After 1 s the sit has moved for 0.5 s of its 1 s,
  // as its delay took the first half second: height is -0.5 and scale 1.5. The wag has gone to 20
  // and back.
  Trigger("wag");
  Trigger("sit");
  Seconds(0.5);
  EXPECT_NEAR(tail().transform.euler.z, 20, kTolerance);
  EXPECT_EQ(pup().transform.position.y, 0) << "still waiting out its delay";
  Seconds(0.5);
  EXPECT_NEAR(tail().transform.euler.z, 0, kTolerance)
      << "a yoyo with an even count ends where it began";
  EXPECT_NEAR(pup().transform.position.y, -0.5f, kTolerance);
  EXPECT_NEAR(pup().transform.scale.x, 1.5f, kTolerance);
  Seconds(1);
  EXPECT_NEAR(pup().transform.position.y, -1, kTolerance);
  // Finished clips must leave no tween running.
  EXPECT_EQ(engine_->tweens.ActiveCount(), 0u);
}

TEST_F(CharacterAnimationTest, ANewClipReplacesWhatItsPartsWereDoing) {
  ASSERT_TRUE(Load(R"({
    "wag": [{"part": "Tail", "rotation": [0, 0, 20], "duration": 0.5, "loops": -1, "yoyo": true}],
    "droop": [{"part": "Tail", "rotation": [0, 0, -30], "duration": 0.5}],
    "hop": [{"part": ".", "position": [0, 0.5, 0], "duration": 0.5, "loops": -1, "yoyo": true}]})",
                   "wag"));
  // The endless wag began with the scene, so the droop has to take Tail away from a clip that
  // would not end by itself. The hop has then run 1.25 s, two and a half legs of 0.5 s, which
  // leaves it between its ends and not back at 0.
  Trigger("hop");
  Seconds(0.25);
  Trigger("droop");
  Seconds(1.0);
  EXPECT_NEAR(DeltaAngle(0, tail().LocalEulerAngles().z), -30, kTolerance) << "the wag has stopped";
  EXPECT_NE(pup().transform.position.y, 0) << "the hop on another part goes on";
  // A trigger with no clip of that name is still recorded by the animator.
  Trigger("unknown");
  EXPECT_EQ(pup().animator->lastTrigger, "unknown");
}

TEST_F(CharacterAnimationTest, PlayOnStartRunsWhenTheSceneStarts) {
  ASSERT_TRUE(
      Load(R"({"wag": [{"part": "Tail", "rotation": [0, 0, 20], "duration": 0.5}]})", "wag"));
  Seconds(0.5);
  EXPECT_NEAR(tail().transform.euler.z, 20, kTolerance);
}

TEST_F(CharacterAnimationTest, MalformedClipsAreLoadErrors) {
  struct Case {
    std::string clips;
    std::string playOnStart;
    std::string message;
  };
  // Each entry pairs one mistake with a piece of the message it must give, so the load has to fail
  // for that reason and not for another.
  for (const Case& c :
       {Case{R"({"a": [{"part": "Tail", "rotation": [0, 0, 20], "ease": "wobbly"}]})", "",
             "ease 'wobbly'"},
        Case{R"({"a": [{"rotation": [0, 0, 20]}]})", "", "needs a \"part\""},
        Case{R"({"a": [{"part": "Tail", "duration": 1}]})", "", "sets no position"},
        Case{R"({"a": [{"part": "Tail", "rotation": [0, 20]}]})", "", "'rotation' needs 3"},
        Case{R"({"a": {"part": "Tail"}})", "", "list of steps"},
        Case{R"({"a": [{"part": "Tail", "rotation": [0, 0, 20]}]})", "b", "playOnStart"}}) {
    std::string error;
    // Load puts back the sink it found, which is this silent one, so the expected complaints stay
    // out of the test output.
    const LogSink previous = SetLogSink([](std::string_view) {});
    const bool loaded = Load(c.clips, c.playOnStart, &error);
    SetLogSink(previous);
    EXPECT_FALSE(loaded) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(CharacterAnimationTest, AMissingPartIsReportedWhenTheCharacterWakes) {
  std::vector<std::string> logged;
  const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
  const bool loaded = Load(R"({"wag": [{"part": "Tial", "rotation": [0, 0, 20]}]})");
  // Restored before the ASSERT, which may leave the test while the sink still refers to the local
  // vector.
  SetLogSink(previous);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& l) {
    return l.find("'Tial'") != std::string::npos;
  }));
  // No expectation follows: the test passes if playing a clip whose part was not found runs on
  // without a crash.
  Trigger("wag");
  Seconds(0.5);
}

}  // namespace
}  // namespace paw
