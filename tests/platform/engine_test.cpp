// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop, the input dispatcher and scene loading, on small fixture scenes.

#include "platform/engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"

namespace paw {
namespace {

// Records what reaches it; moves are refused during a drag, as the camera does.
class Probe : public Controller {
 public:
  // The names given here are what the scene files bind to, so renaming one breaks the fixtures.
  // Both references are optional, so a scene without a panel or button still loads and leaves the
  // pointer null.
  void Declare(Declarations& d) override {
    d.Ref("panel", panel, Declarations::Need::Optional);
    d.Ref("button", button, Declarations::Need::Optional);
    d.Handler("Move", [this](const std::string& where) {
      if (isDragging) {
        ++ignoredMoves;
        return;
      }
      moves.push_back(where);
    });
    d.Handler("Count", [this](int n) { count += n; });
    d.Handler("Pressed", [this] { ++presses; });
    d.Handler("Released", [this] { ++releases; });
    d.Handler("Spin", [] {});
    // Takes only the words it knows, as a handler naming places does.
    d.Handler(
        "Face", [this](const std::string& side) { moves.push_back(side); },
        [](std::string_view side) { return side == "north" || side == "south"; });
    // Takes the chest away, as a pick-up does.
    d.Handler("Take", [this] { engine().world.Destroy(*engine().world.Find("Chest")); });
  }
  void Start() override { SetProcess(true); }
  // Tracks a drag separately from the dispatcher. The press frame only records the start; later
  // frames measure from that point, not from the last position. The limit is per axis and strict,
  // so 30 px is no drag and 31 px is. Once set, the flag stays until the release, even if the
  // finger comes back.
  void Update() override {
    const Input& in = engine().input;
    if (in.pressedThisFrame()) start = in.position();
    if (in.held() && !in.pressedThisFrame()) {
      const Vec2 d = glm::abs(in.position() - start);
      if (d.x > 30 || d.y > 30) isDragging = true;
    }
    if (in.releasedThisFrame()) isDragging = false;
  }

  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  bool isDragging = false;
  Vec2 start{0, 0};
  std::vector<std::string> moves;
  int ignoredMoves = 0;
  int count = 0;
  int presses = 0;
  int releases = 0;
};

// Asks for references of a given component and typed settings.
class Needy : public Controller {
 public:
  // Only the camera is required: a scene that leaves it out fails to load, while both label
  // references may stay unset. The component asked for is checked at load too, so a camera
  // reference to an object without one is an error. Settings write straight into the fields, which
  // keep their initial values when the scene gives none.
  void Declare(Declarations& d) override {
    using Need = Declarations::Need;
    d.Ref("cam", cam, Needs::Camera);
    d.Ref("label", label, Needs::Text, Need::Optional);
    d.Refs("labels", labels, Needs::Text, Need::Optional);
    d.Setting("speed", speed);
    d.Setting("count", count);
  }

  GameObject* cam = nullptr;
  GameObject* label = nullptr;
  std::vector<GameObject*> labels;
  float speed = 1;
  int count = 0;
};

// Indexes its eyes by position, and declares one handler twice by mistake.
class Pair : public Controller {
 public:
  // The 2 is an exact length: a list of one or three objects, or no list at all, is a load error,
  // so code that indexes eyes[0] and eyes[1] needs no check of its own.
  void Declare(Declarations& d) override { d.Refs("eyes", eyes, 2); }
  std::vector<GameObject*> eyes;
};
class Twice : public Controller {
 public:
  // The two handlers take different arguments, yet the second is still refused: a name alone
  // identifies a handler, whatever its signature.
  void Declare(Declarations& d) override {
    d.Handler("Wave", [] {});
    d.Handler("Wave", [](int) {});
  }
};

// Lives across scene loads and runs a tween of its own.
class Keeper : public Controller {
 public:
  // Static, so a test can read it without holding a pointer to the object. It also outlives the
  // engine of one test, so a test must zero it before counting.
  static inline int ticks = 0;
  // The sequence waits half a second, counts one tick and starts over without end. The link ties
  // it to this object, so it stops only when the object goes, and the object is kept across loads.
  void Awake() override {
    engine().world.KeepAcrossLoads(object());
    engine()
        .tweens.Sequence()
        .AppendInterval(0.5)
        .AppendCallback([] { ++ticks; })
        .SetLoops(-1)
        .Link(&object());
  }
};

// Gives each test its own engine on the fixture content and a data directory of its own. The
// engine is declared last and built from the registry, so the registry exists before it and
// outlives it.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    // The controller types must be registered before a scene is loaded: a scene that names an
    // unregistered type is refused, as the BadType row below shows.
    registry_.Add<Probe>("Probe");
    registry_.Add<Keeper>("Keeper");
    registry_.Add<Needy>("Needy");
    registry_.Add<Pair>("Pair");
    registry_.Add<Twice>("Twice");
    // The fixture's address goes into the name, so two fixtures alive in one process do not share
    // a directory.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("paw-engine-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dataDir_);
    EngineConfig config;
    config.contentDir = std::filesystem::path(PAW_TEST_DIR) / "fixtures" / "content";
    config.dataDir = dataDir_;
    engine_ = std::make_unique<Engine>(config, registry_);
  }
  ~EngineTest() override {
    // The engine goes first, so nothing of it is still using the directory when that is deleted.
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Loads a fresh room and replaces the scene before it, so a table row can change objects without
  // undoing it afterwards. The returned reference belongs to that scene and dies with the next
  // load. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  Probe& LoadRoom() {
    std::string error;
    EXPECT_TRUE(engine_->LoadSceneNow("Room", &error)) << error;
    return *engine_->world.Find("Probe")->GetController<Probe>();
  }
  void Frame() { engine_->Frame(1.0 / 60); }
  // Press and release are queued for separate frames, so the frame in between sees the pointer
  // held. The finger does not move, so this counts as a tap and not a swipe.
  void Tap(Vec2 p) {
    engine_->input.QueuePointerDown(p);
    Frame();
    engine_->input.QueuePointerUp(p);
    Frame();
  }

  // The middle of a 1080 by 1920 screen. In the room the chest lies under this point with the
  // shelf behind it.
  const Vec2 center_{540, 960};
  ControllerRegistry registry_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

// One tap gives one press, one release and one move. The shelf is under the same point, so the
// single entry also shows that the tap stops at the nearest object.
TEST_F(EngineTest, TapReachesTheNearestFurnitureUnderThePointer) {
  Probe& probe = LoadRoom();
  Tap(center_);
  EXPECT_EQ(probe.moves, std::vector<std::string>{"chest"});
  EXPECT_EQ(probe.presses, 1);
  EXPECT_EQ(probe.releases, 1);
}

TEST_F(EngineTest, DispatcherRefusesTouchesThatWouldNotReach) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Probe&)> arrange;
    std::vector<std::string> moves;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"blocking panel over the room", [](Engine&, Probe& p) { p.panel->SetActive(true); }, {}},
      {"input held", [](Engine& e, Probe&) { e.dispatcher.Hold("test"); }, {}},
      {"tap target disabled: the shelf behind gets it",
       [](Engine& e, Probe&) { e.world.Find("Chest")->tapTarget->enabled = false; }, {"shelf"}},
      {"inactive object: the shelf behind gets it",
       [](Engine& e, Probe&) { e.world.Find("Chest")->SetActive(false); }, {"shelf"}},
      {"a transparent image still blocks",
       [](Engine&, Probe& p) { p.panel->SetActive(true); p.panel->image->color.w = 0; }, {}},
      {"an image that takes no touches lets them through",
       [](Engine&, Probe& p) { p.panel->SetActive(true); p.panel->image->raycastTarget = false; }, {"chest"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each row gets a new room but the same engine. The row after the held input expects its tap
    // to land although nothing releases the hold, so a scene load has to drop holds as well.
    Probe& probe = LoadRoom();
    c.arrange(*engine_, probe);
    Tap(center_);
    // The whole list is compared, so a tap that reached both the chest and the shelf would fail as
    // surely as one that reached neither.
    EXPECT_EQ(probe.moves, c.moves) << c.name;
  }
}

TEST_F(EngineTest, ControlsHonourInteractableAndGroups) {
  // 800 px below the centre, at y = 160, where the room's button is.
  const Vec2 button{540, 960 - 800};
  struct Case {
    const char* name;
    std::function<void(Engine&)> arrange;
    int count;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"plain tap", [](Engine&) {}, 2},
      {"button not interactable", [](Engine& e) { e.world.Find("Canvas/Group/Button")->button->interactable = false; }, 0},
      {"group not interactable", [](Engine& e) { e.world.Find("Canvas/Group")->group->interactable = false; }, 0},
      {"group lets touches through", [](Engine& e) { e.world.Find("Canvas/Group")->group->blocksRaycasts = false; }, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Probe& probe = LoadRoom();
    c.arrange(*engine_);
    Tap(button);
    // The handler adds up the arguments it is given, so the expected 2 is a sum and not a number
    // of taps.
    EXPECT_EQ(probe.count, c.count) << c.name;
  }
}

TEST_F(EngineTest, ReleaseElsewhereIsNoTap) {
  Probe& probe = LoadRoom();
  engine_->input.QueuePointerDown(center_);
  Frame();
  // The finger comes up over the button. Neither end may count as tapped: the chest was left, and
  // the button was never pressed.
  engine_->input.QueuePointerUp({540, 960 - 800});
  Frame();
  EXPECT_TRUE(probe.moves.empty());
  EXPECT_EQ(probe.releases, 1) << "the release still goes to the pressed object";
  EXPECT_EQ(probe.count, 0);
}

TEST_F(EngineTest, APressThatMovesPastTheSwipeThresholdIsNeverATap) {
  // Each row: the finger's moves from where it went down, one frame each, then the release
  // back where it started.
  struct Case {
    const char* name;
    std::vector<Vec2> moves;
    bool tap;
  };
  // The tremble row fixes what the threshold means. {-30, 30} is about 42 px away in a straight
  // line and 60 px from the move before it, yet it is still a tap, because each axis is measured
  // alone and from the point of the press.
  const std::vector<Case> cases = {
      {"still", {}, true},
      {"a tremble within 30 px", {{30, 0}, {0, -30}, {-30, 30}}, true},
      {"a drag out and back", {{40, 0}, {80, 0}, {120, 0}, {60, 0}, {0, 0}}, false},
      {"31 px up and back", {{0, 31}, {0, 0}}, false},
      {"31 px left and back", {{-31, 0}, {0, 0}}, false},
  };
  // With everything queued for one frame, the pointer is already back at its start when the frame
  // ends. The dispatcher must therefore judge each queued move, not just the final position.
  for (const bool queuedTogether : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (queuedTogether ? ", all in one frame" : ""));
      Probe& probe = LoadRoom();
      engine_->input.QueuePointerDown(center_);
      if (!queuedTogether) Frame();
      for (Vec2 m : c.moves) {
        // The offsets are from the press point, not from the previous move: {120, 0} then {60, 0}
        // brings the finger halfway back.
        engine_->input.QueuePointerMove(center_ + m);
        if (!queuedTogether) Frame();
      }
      engine_->input.QueuePointerUp(center_);
      Frame();
      EXPECT_EQ(probe.presses, 1);
      EXPECT_EQ(probe.releases, 1) << "a swipe still releases what it pressed";
      EXPECT_EQ(probe.moves.size(), c.tap ? 1u : 0u);
      // The probe would refuse a move during its own drag and count it here. Zero shows that the
      // dispatcher dropped the tap earlier, without relying on the handler to refuse it.
      EXPECT_EQ(probe.ignoredMoves, 0) << "a swipe's tap never reaches the handler at all";
    }
  }
}

TEST_F(EngineTest, SceneLoadInCallbackWaitsForTheEndOfTheFrameAndKillsTheOldScene) {
  ASSERT_TRUE(engine_->LoadSceneNow("Kept"));
  Probe* old = engine_->world.Find("Probe")->GetController<Probe>();
  int afterLoad = 0;
  int sameFrame = 0;
  // Belongs to the scene about to be replaced, so it may be used for linking here but not after
  // the frames below have run.
  GameObject& probeObject = old->object();
  engine_->tweens
      .DelayedCall(0.1,
                   [&] {
                     engine_->LoadScene("Next");
                     EXPECT_EQ(engine_->activeSceneName(), "Kept") << "the load is deferred";
                   })
      .Link(&probeObject);
  // Due in the same frame as the load: it still runs, before the load.
  engine_->tweens.DelayedCall(0.1, [&] { ++sameFrame; }).Link(&probeObject);
  // Due after the load: it dies with the old scene, linked or not.
  engine_->tweens.DelayedCall(0.5, [&] { ++afterLoad; });
  engine_->tweens.DelayedCall(0.5, [&] { ++afterLoad; }).Link(&probeObject);
  // Loading the scene has already started the keeper's sequence, but no frame has run yet, so the
  // count and the sequence both begin at zero here.
  Keeper::ticks = 0;
  // 90 frames make 1.5 seconds: well past the calls due at 0.5, and enough for the keeper's ticks
  // at 0.5, 1.0 and 1.5.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(engine_->activeSceneName(), "Next");
  EXPECT_EQ(sameFrame, 1);
  EXPECT_EQ(afterLoad, 0);
  EXPECT_EQ(Keeper::ticks, 3) << "the kept object's tween survives the load";
  EXPECT_NE(engine_->world.Find("Keeper"), nullptr);
}

TEST_F(EngineTest, DestroyedObjectsAreFreedAfterTheFrameWithTheirTweens) {
  LoadRoom();
  GameObject* chest = engine_->world.Find("Chest");
  int ran = 0;
  engine_->tweens.DelayedCall(0.2, [&] { ++ran; }).Link(chest);
  engine_->world.Destroy(*chest);
  // Destroying only marks the object: it can no longer be found, but its memory is valid until the
  // frame ends. This read has to come before the first Frame.
  EXPECT_TRUE(chest->destroyed());
  EXPECT_EQ(engine_->world.Find("Chest"), nullptr);
  Frame();
  // With the frame above this makes 21 frames, or 0.35 seconds, so the call due at 0.2 would have
  // run if it were still alive.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(ran, 0);
}

// Counts its steps; the frame's list of controllers is kept between frames, so a change of
// the scene graph must reach it.
class Stepper : public Controller {
 public:
  void Start() override { SetProcess(true); }
  void Update() override { ++steps; }
  int steps = 0;
};

TEST_F(EngineTest, ControllersAddedOrDestroyedMidSceneStepOrStop) {
  LoadRoom();
  // Runs a frame before anything is added, so the list of controllers is already built and the
  // additions below have to change it.
  Frame();
  GameObject& chest = *engine_->world.Find("Chest");
  // One controller joins an object already in the scene and the other a new root, since both ways
  // of adding must reach the list. Start is called by hand for each, which turns its stepping on.
  auto& added = static_cast<Stepper&>(chest.AddController(std::make_unique<Stepper>()));
  added.Start();
  GameObject& fresh = engine_->world.CreateRoot("Fresh");
  auto& rooted = static_cast<Stepper&>(fresh.AddController(std::make_unique<Stepper>()));
  rooted.Start();
  Frame();
  Frame();
  EXPECT_EQ(added.steps, 2);
  EXPECT_EQ(rooted.steps, 2);
  fresh.SetActive(false);
  Frame();
  EXPECT_EQ(rooted.steps, 2) << "an inactive object's controller stepped";
  // From here on the controller added to the chest is on its way out, so its reference must not be
  // read again; only the one on the new root is checked.
  engine_->world.Destroy(chest);
  Frame();  // the chest and its controller are freed after this frame: nothing may step them
  Frame();
  fresh.SetActive(true);
  Frame();
  // Two steps before it was switched off, none in the three frames while inactive, and one after
  // it was switched on again.
  EXPECT_EQ(rooted.steps, 3);
}

TEST_F(EngineTest, LoadErrorsNameTheFileAndThePath) {
  std::vector<std::string> logged;
  // The sink writes into a local list, so the previous one must be back before the test returns.
  // Checks in between should stay EXPECTs, since an ASSERT would return early and leave the sink
  // pointing at a dead list.
  const LogSink previous = SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  struct Case {
    const char* scene;
    std::vector<std::string> parts;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"BadRef", {"content/scenes/BadRef.json", "'panel'", "Canvas/Missing"}},
      {"BadHandler", {"content/scenes/BadHandler.json", "Knob", "no handler 'Spin2'"}},
      {"BadHandlerClass", {"content/scenes/BadHandlerClass.json", "Knob", "no Prob controller"}},
      {"BadHandlerName", {"content/scenes/BadHandlerName.json", "Knob", "\"Class.Method\""}},
      {"BadArg", {"content/scenes/BadArg.json", "Knob", "integer"}},
      {"BadWord", {"content/scenes/BadWord.json", "Knob", "Probe.Face has no 'west'"}},
      {"BadType", {"content/scenes/BadType.json", "Thing", "unknown controller type 'Nobody'"}},
      {"Missing", {"content/scenes/Missing.json"}},
      {"UnknownSetting", {"content/scenes/UnknownSetting.json", "object 'Needy'", "unknown setting 'sped'"}},
      {"WrongSetting", {"content/scenes/WrongSetting.json", "object 'Needy'", "setting 'speed'"}},
      {"UnsetRef", {"content/scenes/UnsetRef.json", "object 'Needy'", "reference 'cam' is not set"}},
      {"WrongComponent", {"content/scenes/WrongComponent.json", "'cam'", "'Sign' has no camera"}},
      {"WrongComponentInList", {"content/scenes/WrongComponentInList.json", "'labels'", "'Main Camera' has no text"}},
      {"BadRelativePath", {"content/scenes/BadRelativePath.json", "object 'Needy'", "no object at path './Lens'"}},
      {"ShortList", {"content/scenes/ShortList.json", "object 'Face'", "reference 'eyes' lists 1 objects instead of 2"}},
      {"LongList", {"content/scenes/LongList.json", "object 'Face'", "reference 'eyes' lists 3 objects instead of 2"}},
      {"UnsetList", {"content/scenes/UnsetList.json", "object 'Face'", "reference 'eyes' is not set"}},
      {"HandlerTwice", {"content/scenes/HandlerTwice.json", "object 'Hand'", "handler 'Wave' is declared twice"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine_->LoadSceneNow(c.scene, &error)) << c.scene;
    // The parts are looked for one by one, so the wording between them may change, but the file,
    // the object and the offending name must stay in the message.
    for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
    // A load that fails partway must take back the objects it has already made. It also means the
    // next row starts from an empty world.
    EXPECT_TRUE(engine_->world.Roots().empty()) << "nothing of a broken scene stays";
  }
  SetLogSink(previous);
}

TEST_F(EngineTest, APressHandlerMayDestroyTheObjectUnderTheFinger) {
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("Pickup", &error)) << error;
  Probe& probe = *engine_->world.Find("Probe")->GetController<Probe>();
  GameObject* chest = engine_->world.Find("Chest");
  // Unlike the raw pointer, this reference can still be asked after the object is freed, and then
  // answers null.
  const ObjectRef held(chest);
  int ran = 0;
  engine_->tweens.DelayedCall(0.1, [&] { ++ran; }).Link(chest);

  // The press takes the chest, as a pick-up does; it is freed at the end of that frame.
  engine_->input.QueuePointerDown(center_);
  Frame();
  // The press handler destroyed the object while the dispatcher was still dealing with it, so the
  // dispatcher must not keep a plain pointer to it for the release.
  EXPECT_EQ(held.unlessFreed(), nullptr);
  engine_->input.QueuePointerUp(center_);
  Frame();
  // Twelve frames in all since the press, 0.2 seconds, which is past the call due at 0.1.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(probe.releases, 0);
  // The shelf now lies open under the finger, but it was not what the press went to, so the
  // release does not make a tap on it.
  EXPECT_TRUE(probe.moves.empty());
  EXPECT_EQ(ran, 0) << "the delayed call died with its object";

  // An aim at an object destroyed before the press is forgotten; the shelf behind takes it.
  GameObject* shelf = engine_->world.Find("Shelf");
  engine_->dispatcher.AimNextPress(shelf);
  Tap(center_);
  EXPECT_EQ(probe.moves, std::vector<std::string>{"shelf"});
  engine_->dispatcher.AimNextPress(shelf);
  engine_->world.Destroy(*shelf);
  // Lets the shelf be freed while the aim at it is still pending, so the tap that follows would
  // reach freed memory if the aim were a plain pointer.
  Frame();
  Tap(center_);
  // Still just the tap from before: with the chest and the shelf both gone, this one finds nothing
  // to move to.
  EXPECT_EQ(probe.moves.size(), 1u);
}

TEST_F(EngineTest, ReferencesGetTheComponentsAndSettingsTheirControllerAsksFor) {
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("Pair", &error)) << error;
  // The order matters as much as the content, since the controller indexes its eyes: the list must
  // arrive as the scene wrote it, left before right.
  EXPECT_EQ(engine_->world.Find("Face")->GetController<Pair>()->eyes,
            (std::vector<GameObject*>{engine_->world.Find("Left"), engine_->world.Find("Right")}));
  ASSERT_TRUE(engine_->LoadSceneNow("Needy", &error)) << error;
  const Needy& needy = *engine_->world.Find("Needy")->GetController<Needy>();
  EXPECT_EQ(needy.cam, engine_->world.Find("Main Camera"));
  EXPECT_EQ(needy.label, engine_->world.Find("Sign"));
  EXPECT_EQ(needy.labels, std::vector<GameObject*>{engine_->world.Find("Sign")});
  // Both settings differ from the initial values in the class, 1 and 0, so these checks show that
  // the scene's values were really applied.
  EXPECT_EQ(needy.speed, 2.5f);
  EXPECT_EQ(needy.count, 3);
}

// Scene data of the wrong shape or range is refused like any other content error.
TEST_F(EngineTest, WronglyTypedSceneDataIsALoadError) {
  // The refused loads would fill the test output with log lines, so they are swallowed here and
  // the old sink is put back at the end.
  const LogSink previous = SetLogSink([](std::string_view) {});
  struct Case {
    const char* scene;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases = {
      {"ControllerNumber", {"object 'Needy'", "controller entry must be an object"}},
      {"ControllerString", {"object 'Needy'", "'controllers' must be a list"}},
      {"TypeNotString", {"object 'Needy'", "controller entry must be an object"}},
      {"RefsNotObject", {"object 'Needy'", "'refs' must be an object"}},
      {"TargetNotString", {"object 'Knob'", "tap binding must be"}},
      {"ChildrenNotList", {"object 'Box'", "'children' must be a list"}},
      {"IncludeAbsolute", {"include '/etc/hostname' must be a path inside the content folder"}},
      {"IncludeOutside", {"must be a path inside the content folder"}},
      {"PositionOutOfRange", {"object 'Far'", "'position'", "out of range"}},
      {"LayerOutOfRange", {"object 'Deep'", "'layer'", "out of range"}},
      {"SettingOutOfRange", {"object 'Needy'", "setting 'count'", "out of range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    std::string error;
    EXPECT_FALSE(engine_->LoadSceneNow(c.scene, &error));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix: the message has to open with the path of the scene file.
    EXPECT_EQ(error.rfind(std::string("content/scenes/") + c.scene + ".json", 0), 0u) << error;
    for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_TRUE(engine_->world.Roots().empty()) << "nothing of a broken scene stays";
  }
  SetLogSink(previous);
}

TEST_F(EngineTest, SameSeedSameRun) {
  // Reseeds before drawing five values. The two calls in a comparison may run in either order,
  // which is harmless because neither depends on where the other left the generator.
  auto run = [this](uint64_t seed) {
    engine_->random.Reseed(seed);
    std::vector<uint64_t> values;
    for (int i = 0; i < 5; ++i) values.push_back(engine_->random.Next());
    return values;
  };
  // The second run begins after five draws of the first, so they agree only if reseeding resets
  // the whole state.
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace paw
