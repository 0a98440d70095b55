// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/sink.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

namespace words = sink_words;

// Runs the sink: its two shutoff valves, faucet, basin lever, cabinet door with its knob, and what
// can be washed, filled or softened in the water. Taps change flags in the save record first, and
// tweens then bring the scene after them, so the record is ahead of the picture while something
// moves. Valves and faucet meet in ChangeRunningWater, lever and flow meet in FillSinkWater, and
// hot water in a full basin leads to SoftenClay. Start rebuilds the same scene from the flags
// without playing anything through.
const Vec3 kHandleOff{0, 0, 0};
const Vec3 kHandleOn{0, 0, 15};
const Vec3 kValveOpen{0, 0, 0};
const Vec3 kValveClosed{90, 0, 0};
const Vec3 kWaterOn{1, 1, 1};
const Vec3 kWaterOff{0, 0, 0};
// The size at which the puddle `water2` gives way to the rising surface `water3`, and to which it
// returns when the basin drains.
const Vec3 kWaterSwollen{5.1f, 5.1f, 5.1f};
const Vec3 kWater3Empty{0.1f, 0.287f, 0};
constexpr float kWater3FullY = 0.351f;
const Vec3 kBubblesLow{0.022f, 0.3f, 0};
const Vec3 kBubblesFull{0.022f, 0.35f, 0};
constexpr float kLeverDownY = 0.352f;
constexpr float kLeverUpY = 0.39f;
const Vec3 kLeverUp{-0.147f, 0.39f, 0.3f};
const Vec3 kLeftLeafOpen{0, 110, 0};
const Vec3 kRightLeafOpen{0, -110, 0};
const Vec3 kLeafClosed{0, 0, 0};
// The catch's resting pose once it has let the knob go; Start and the end of the turn in ClickKnob
// both use it.
const Vec3 kCatchTurned{270, 0, 0};
const Vec3 kClaySoftScale{1.3f, 0.2f, 1.5f};
const Vec3 kClayDropFrom{0.16f, 0.4f, 0};
constexpr float kClayRestY = 0.285f;
const Vec3 kValve1FitFrom{0.2f, -0.04f, 0.199f};
constexpr float kValve1SeatX = -0.049f;
constexpr float kKnobOut = 0.053f;
constexpr float kKnobIn = 0.0442f;

// Input holds: the water run, the clay, the knob catch and the plate each hold on their own,
// so that the clay softening after a water start keeps input blocked to its end.
constexpr const char* kHoldWater = "Sink";
constexpr const char* kHoldClay = "Sink.clay";
constexpr const char* kHoldKnob = "Sink.knob";
constexpr const char* kHoldPlate = "Sink.plate";

}  // namespace

void Sink::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("touchManager", touchManager);
  d.Ref("sinkHandle", sinkHandle);
  d.Ref("water1", water1);
  d.Ref("water2", water2);
  d.Ref("water3", water3);
  d.Ref("bubbles", bubbles);
  d.Ref("bubblesObject", bubblesObject);
  d.Ref("sinkDoorLeft", sinkDoorLeft);
  d.Ref("sinkDoorRight", sinkDoorRight);
  d.Refs("valve", valve, 2);
  d.Ref("valveRedRender", valveRedRender);
  d.Ref("sinkDoorKnob", sinkDoorKnob);
  d.Ref("sinkDoorKnobKey", sinkDoorKnobKey);
  d.Ref("sinkLever", sinkLever);
  d.Ref("clay", clay);
  d.Ref("nejimaki", nejimaki);
  d.Ref("steam", steam);
  d.Ref("audioSource", audioSource);
  d.Handler("PointerClickValves",
            std::function<void(int)>([this](int n) { PointerClickValves(n); }));
  d.Handler("SinkPointerClick", std::function<void(const std::string&)>(
                                    [this](const std::string& s) { SinkPointerClick(s); }));
  d.Handler("WaterPointerClick", [this] { WaterPointerClick(); });
}

SaveData& Sink::save() const { return gameManager->saveData; }
Place Sink::at() const { return mainCtrl->cameraLocation; }
void Sink::Save() { gameManager->Save(); }

void Sink::PlaySteam(bool on) {
  if (!steam->particles) return;
  if (on) {
    steam->particles->Play();
  } else {
    steam->particles->Stop();
  }
}

void Sink::PlayBubbles(bool on) {
  if (!bubbles->particles) return;
  if (on) {
    bubbles->particles->Play();
  } else {
    bubbles->particles->Stop();
  }
}

// The knob shows while it is fixed or loosened, and is hidden once taken or used. This must run
// again after the item changes hands.
void Sink::ShowKnob() {
  const ItemState knob = save().itemKnob;
  sinkDoorKnob->SetActive(knob != words::kGet && knob != words::kUsed);
}

void Sink::Start() {
  // Guarantees that indexes 0 and 1 exist even if the scene binds fewer valves; the loop below
  // skips null ones.
  valve.resize(2, nullptr);
  const SaveData& s = save();
  if (s.itemKnob != ItemState::kNone) sinkDoorKnobKey->transform.euler = kCatchTurned;
  ShowKnob();
  valveRedRender->SetActive(s.itemValve == words::kUsed);
  for (size_t i = 0; i < valve.size(); ++i) {
    if (valve[i]) valve[i]->transform.euler = s.waterValve[i] ? kValveOpen : kValveClosed;
  }
  if (s.flagSinkDoor == words::kDoorOpen) {
    // The collider takes taps only while the door stands open, the same rule ClickDoor keeps.
    if (mainCtrl->sinkCollider && mainCtrl->sinkCollider->tapTarget)
      mainCtrl->sinkCollider->tapTarget->enabled = true;
    sinkDoorLeft->transform.euler = kLeftLeafOpen;
    sinkDoorRight->transform.euler = kRightLeafOpen;
  }
  // Steam has two sources, hot water running and hot water standing in the basin, and either one
  // is enough.
  PlaySteam(s.flagRunningHotWater || s.flagFillHotWater);
  sinkHandle->transform.euler = s.runningWater ? kHandleOn : kHandleOff;
  water1->transform.scale = s.runningWater ? kWaterOn : kWaterOff;
  water2->transform.scale = s.runningWater ? kWaterOn : kWaterOff;
  PlayBubbles(s.runningWater);
  if (s.flagSinkLever) sinkLever->transform.position = kLeverUp;
  // The flag is set when filling begins, so a game saved halfway through comes back with a full
  // basin.
  if (s.flagSinkFill) {
    water2->SetActive(false);
    water3->SetActive(true);
    water3->transform.position = {kWater3Empty.x, kWater3FullY, kWater3Empty.z};
    // Hidden for now, but a drain under running water shrinks the puddle from the size it has
    // here.
    water2->transform.scale = kWaterSwollen;
    bubblesObject->transform.position = kBubblesFull;
  }
  clay->SetActive(s.itemClay == words::kClaySink);
  if (s.itemClay == words::kClaySink && s.flagClay) clay->transform.scale = kClaySoftScale;
}

// ---- Valves --------------------------------------------------------------------------------

void Sink::PointerClickValves(int valveNum) {
  if (at() != Place::SinkValves) return;
  // Valve 0 can be turned at once; valve 1 needs its handle fitted first, which takes the valve
  // item in hand.
  if (valveNum == 0) return RotateValve(0);
  if (valveNum != 1) return;
  if (save().itemValve == words::kUsed) return RotateValve(1);
  if (gameManager->selectItem == Item::Valve) return FitValve();
  gameManager->DisplayMessage("コックが外れている", "The valve's handle is missing.");
}

// The handle appears at x 0.2 and slides to its seat at -0.049 in 0.4 seconds, clicking as it
// arrives. Turning it takes another tap.
void Sink::FitValve() {
  GameObject& v = *valve[1];
  v.transform.position = kValve1FitFrom;
  valveRedRender->SetActive(true);
  gameManager->UsedItemAction("valve");
  valveTween_[1].Kill();
  valveTween_[1] =
      MoveXTo(engine().tweens, v, kValve1SeatX, 0.4).OnComplete([] { PlaySound(kacha); });
}

// Toggles one valve. Valve 1 carries the hot water, so it alone touches the steam and the heat
// flags; the faucet is affected only when the last open valve closes or the flow has to start.
void Sink::RotateValve(int i) {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  PlaySound(kacha);
  valveTween_[i].Kill();
  if (s.waterValve[i]) {
    valveTween_[i] = RotateTo(tw, *valve[i], kValveClosed, 0.3);
    s.waterValve[i] = false;
    if (i == 1 && s.runningWater) {
      // Closing the hot valve under running water also cools a full basin, as the cold valve may
      // go on feeding it.
      PlaySteam(false);
      s.flagRunningHotWater = false;
      s.flagFillHotWater = false;
    }
    // Water never runs with both valves shut. With both open, closing valve 1 only ends the heat;
    // closing valve 0 after it stops the flow.
    if (!s.waterValve[0] && !s.waterValve[1]) ChangeRunningWater(false);
  } else {
    valveTween_[i] = RotateTo(tw, *valve[i], kValveOpen, 0.3);
    s.waterValve[i] = true;
    if (s.runningWater) {
      if (i == 1) {
        PlaySteam(true);
        s.flagRunningHotWater = true;
        if (s.flagSinkFill) s.flagFillHotWater = true;
      }
      if (!s.waterValve[1 - i]) ChangeRunningWater(true);
    }
  }
  // ChangeRunningWater saves too, but a turn that leaves the flow alone is saved only here.
  Save();
}

// ---- Faucet and water ------------------------------------------------------------------------

void Sink::SinkPointerClick(const std::string& btnName) {
  const Place where = at();
  // The knob goes first because ClickKnob has camera rules of its own for every viewpoint.
  if (btnName == "doorKnob") return ClickKnob();
  // Unknown names are dropped before the camera can move for them.
  if (btnName != "sinkLever" && btnName != "sinkDoor" && btnName != "sinkHandle") return;
  // From the overview, or from a close-up beside the sink, the sink is asked for.
  if (where != Place::Sink && where != Place::SinkDoor)
    return mainCtrl->MoveCameraPosition(Place::Sink);
  if (btnName == "sinkDoor") return ClickDoor();
  // From the door's close-up only the door answers; lever and handle need the sink's own view.
  if (where != Place::Sink) return;
  if (btnName == "sinkLever") return ClickLever();
  if (btnName == "sinkHandle") return ClickHandle();
}

// Closes a running faucet, or opens it if at least one valve is open. With both shut, the handle
// turns 15 degrees and falls back, and the record stays unchanged.
void Sink::ClickHandle() {
  SaveData& s = save();
  if (s.runningWater) return ChangeRunningWater(false);
  if (s.waterValve[0] || s.waterValve[1]) {
    // The sound of running water starts here and is stopped in ChangeRunningWater.
    if (audioSource->audio) audioSource->audio->Play();
    return ChangeRunningWater(true);
  }
  TweenManager& tw = engine().tweens;
  flowTween_.Kill();
  flowTween_ = tw.Sequence();
  flowTween_.Append(RotateTo(tw, *sinkHandle, kHandleOn, 0.2))
      .Append(RotateTo(tw, *sinkHandle, kHandleOff, 0.2))
      .Link(sinkHandle);
  gameManager->DisplayMessage("止水栓が閉まっている", "The water shutoff valve is closed.");
}

// Switches the flow on or off and saves. Flags are settled first, then the handle, stream and
// puddle follow in `flowTween_`. Turning it off leaves a full basin full; only the lever drains
// it.
void Sink::ChangeRunningWater(bool running) {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  flowTween_.Kill();
  if (running) {
    // An open hot valve makes the water hot even if the cold one is open as well.
    if (s.waterValve[1]) {
      PlaySteam(true);
      s.flagRunningHotWater = true;
      // Hot water reheats a basin that had cooled. Clay already lying in it softens now, and
      // `flagClay` keeps that from happening twice.
      if (s.flagSinkFill && !s.flagFillHotWater) {
        s.flagFillHotWater = true;
        if (s.itemClay == words::kClaySink && !s.flagClay) {
          s.flagClay = true;
          SoftenClay();
        }
      }
    } else {
      s.flagRunningHotWater = false;
      // Cold water cools the basin.
      if (s.flagFillHotWater) {
        PlaySteam(false);
        s.flagFillHotWater = false;
      }
    }
    s.runningWater = true;
    // The start holds input for 0.7 seconds: the handle turns until 0.2, then stream and puddle
    // grow. Softening clay holds input for 3 seconds under its own name and so outlasts it.
    flowTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHoldWater);
    flowTween_.Insert(0.0, RotateTo(tw, *sinkHandle, kHandleOn, 0.2))
        .InsertCallback(0.2, [this] { PlayBubbles(true); })
        .Insert(0.2, ScaleTo(tw, *water1, {1, 1, 0.5f}, 0.2))
        .Insert(0.3, ScaleTo(tw, *water1, kWaterOn, 0.4))
        .Insert(0.3, ScaleTo(tw, *water2, kWaterOn, 0.4))
        .InsertCallback(0.7, [this] { PlayBubbles(true); })
        .Link(sinkHandle);
    // Comes after the heat flags, because FillSinkWater reads `flagRunningHotWater` to decide
    // whether the basin fills hot.
    if (s.flagSinkLever && !s.flagSinkFill) FillSinkWater(true);
    Save();
    return;
  }
  // Closing the last valve leads here even with the faucet off, and then no drain sound should
  // play.
  const bool wasOn = s.runningWater;
  if (audioSource->audio) audioSource->audio->Stop();
  if (s.flagRunningHotWater) {
    // Hot water standing in the basin goes on steaming after the faucet is closed.
    if (!s.flagFillHotWater) PlaySteam(false);
    s.flagRunningHotWater = false;
  }
  flowTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHoldWater);
  flowTween_.Insert(0.0, RotateTo(tw, *sinkHandle, kHandleOff, 0.2))
      .Insert(0.2, ScaleTo(tw, *water1, {1, 1, 0}, 0.4))
      .Insert(0.2, ScaleTo(tw, *water2, kWaterOff, 0.4))
      .Insert(0.4, ScaleTo(tw, *water1, kWaterOff, 0.2))
      .InsertCallback(0.6, [this] { PlayBubbles(false); })
      .Link(sinkHandle);
  // A full basin makes no drain sound here either, since its water stays.
  if (!s.flagSinkFill && wasOn) PlaySound(water_drain);
  s.runningWater = false;
  Save();
}

// The raised lever keeps water in the basin. Raised under a dry faucet it only sets the flag, and
// the filling starts later from ChangeRunningWater; lowered, it drains a full basin.
void Sink::ClickLever() {
  SaveData& s = save();
  PlaySound(kacha);
  leverTween_.Kill();
  if (s.flagSinkLever) {
    s.flagSinkLever = false;
    leverTween_ = MoveYTo(engine().tweens, *sinkLever, kLeverDownY, 0.3);
    if (s.flagSinkFill) FillSinkWater(false);
  } else {
    s.flagSinkLever = true;
    leverTween_ = MoveYTo(engine().tweens, *sinkLever, kLeverUpY, 0.3);
    if (s.runningWater) FillSinkWater(true);
  }
  Save();
}

// Fills or drains the basin. The flags change at once and the picture takes about three seconds,
// so a lever tap midway already turns the process round. It does not save; both callers do so
// afterwards.
void Sink::FillSinkWater(bool fill) {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  if (fill) {
    if (s.flagRunningHotWater) s.flagFillHotWater = true;
    s.flagSinkFill = true;
    water3->transform.position = kWater3Empty;
    waterTween.Kill();
    waterTween = tw.Sequence();
    // One second of swelling, the swap to `water3`, then two seconds of rising from 0.287 to 0.351
    // with the bubbles alongside.
    waterTween.Append(ScaleTo(tw, *water2, kWaterSwollen, 1).SetEase(Ease::Linear))
        .AppendCallback([this] {
          water2->SetActive(false);
          water3->SetActive(true);
        })
        .Append(MoveYTo(tw, *water3, kWater3FullY, 2).SetEase(Ease::Linear))
        .Join(MoveYTo(tw, *bubblesObject, kBubblesFull.y, 2).SetEase(Ease::Linear))
        .Link(water2)
        .Link(water3);
    return;
  }
  // The steam stays if hot water is still coming from the faucet.
  if (!s.flagRunningHotWater) PlaySteam(false);
  s.flagFillHotWater = false;
  bubblesObject->transform.position = kBubblesLow;
  s.flagSinkFill = false;
  waterTween.Kill();
  waterTween = tw.Sequence();
  waterTween.Append(MoveYTo(tw, *water3, kWater3Empty.y, 2).SetEase(Ease::Linear))
      .AppendCallback([this] {
        water2->SetActive(true);
        water3->SetActive(false);
        TweenManager& t = engine().tweens;
        Tween settle;
        // Read when the surface has sunk, two seconds after the tap, because the faucet may have
        // been turned in between.
        if (save().runningWater) {
          settle = ScaleTo(t, *water2, kWaterOn, 1);
        } else {
          // Closing the faucet shrinks the hidden puddle to nothing, so its full size is set again
          // before it shrinks in view.
          water2->transform.scale = kWaterSwollen;
          settle = ScaleTo(t, *water2, kWaterOff, 1);
        }
        // The settling puddle is the drain's last step: it replaces the finished sink-down.
        waterTween = settle.SetEase(Ease::Linear).OnComplete([] { PlaySound(water_drain); });
      })
      .Link(water2)
      .Link(water3);
}

// ---- Door and knob --------------------------------------------------------------------------

void Sink::ClickDoor() {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  // Both leaves start at 0, so they move together and the swing lasts exactly `time`.
  auto swing = [&](Vec3 left, Vec3 right, double time) {
    return tw.Sequence()
        .Insert(0, RotateTo(tw, *sinkDoorLeft, left, time))
        .Insert(0, RotateTo(tw, *sinkDoorRight, right, time));
  };
  auto setSinkCollider = [this](bool on) {
    if (mainCtrl->sinkCollider && mainCtrl->sinkCollider->tapTarget)
      mainCtrl->sinkCollider->tapTarget->enabled = on;
  };
  // Stops a swing still under way, so that the leaves turn back from where they are.
  doorTween_.Kill();
  if (s.flagSinkDoor == words::kDoorLock) {
    PlaySound(lock_01);
    // The locked leaves only rattle in their frame: a small jolt each way and back.
    doorTween_ = tw.Sequence()
                     .Append(swing({0, 2, 0}, {0, -2, 0}, 0.1))
                     .Append(swing(kLeafClosed, kLeafClosed, 0.2));
    return;
  }
  if (s.flagSinkDoor == words::kDoorClose) {
    PlaySound(batan);
    gameManager->ShowGetPhotoAction(7);
    // Door state and collider change before the 0.4-second swing, so a tap during it already
    // closes the door again.
    s.flagSinkDoor = words::kDoorOpen;
    setSinkCollider(true);
    Save();
    doorTween_ = swing(kLeftLeafOpen, kRightLeafOpen, 0.4);
    return;
  }
  if (s.flagSinkDoor == words::kDoorOpen) {
    PlaySound(batan);
    s.flagSinkDoor = words::kDoorClose;
    setSinkCollider(false);
    Save();
    doorTween_ = swing(kLeafClosed, kLeafClosed, 0.4);
  }
}

// The knob comes off in two steps: with the door open, its catch is turned from the door's
// close-up, then with the door closed the loosened knob is taken from the sink's view.
void Sink::ClickKnob() {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  const Place where = at();
  const bool open = s.flagSinkDoor == words::kDoorOpen;
  if (where == Place::Sink && !open) {
    if (s.itemKnob == ItemState::kNone) {
      PlaySound(lock_00);
      // Still held by its catch, the knob only jiggles between 0.053 and 0.0442, ending at the
      // inner position.
      knobTween_.Kill();
      knobTween_ = tw.Sequence()
                       .Append(MoveXTo(tw, *sinkDoorKnob, kKnobOut, 0.1))
                       .Append(MoveXTo(tw, *sinkDoorKnob, kKnobIn, 0.1))
                       .Append(MoveXTo(tw, *sinkDoorKnob, kKnobOut, 0.1))
                       .Append(MoveXTo(tw, *sinkDoorKnob, kKnobIn, 0.2));
    } else if (s.itemKnob == words::kKnobSet) {
      gameManager->GetItemActions("knob");
      ShowKnob();
    }
    return;
  }
  if (where == Place::SinkDoor && s.itemKnob == ItemState::kNone && open) {
    // Recorded before the turn plays, so the knob counts as loose even if the animation is cut
    // off.
    s.itemKnob = words::kKnobSet;
    Save();
    knobTween_.Kill();
    // The catch turns to 300 degrees and settles back to 270, holding input for 0.8 + 0.6 = 1.4
    // seconds.
    knobTween_ =
        tw.Sequence()
            .HoldInput(engine().dispatcher, kHoldKnob)
            .AppendCallback([] { PlaySound(kacha); })
            .Append(RotateTo(tw, *sinkDoorKnobKey, {300, 0, 0}, 0.8, RotateMode::Literal)
                        .SetEase(Ease::Linear))
            .Append(RotateTo(tw, *sinkDoorKnobKey, kCatchTurned, 0.6).SetEase(Ease::OutBack))
            .Link(sinkDoorKnobKey);
    return;
  }
  // What is left leads to the view where the knob can be worked on: the door's close-up if it is
  // open, else the sink.
  mainCtrl->MoveCameraPosition(open ? Place::SinkDoor : Place::Sink);
}

// ---- Basin ----------------------------------------------------------------------------------

void Sink::WaterPointerClick() {
  const Place where = at();
  if (where == Place::Default) return mainCtrl->MoveCameraPosition(Place::Sink);
  if (where != Place::Sink) return;
  SaveData& s = save();
  // Clay in the basin comes before whatever item is selected, and every tap on the water is about
  // it until it is taken out.
  if (s.itemClay == words::kClaySink) {
    // Nothing can be taken out until the basin has been drained or cooled.
    if (s.flagFillHotWater) {
      gameManager->DisplayMessage("ものすごく熱い", "Too hot.");
      return;
    }
    // Softened clay gives up the nejimaki first and stays in the basin; the next tap takes the
    // clay. Clay that never softened is simply picked up again.
    if (s.flagClay && s.itemNejimaki == ItemState::kNone) {
      if (nejimaki) nejimaki->SetActive(false);
      gameManager->GetItemActions("nejimaki");
    } else {
      clay->SetActive(false);
      gameManager->GetItemActions("clay");
    }
    return;
  }
  const std::string& item = gameManager->selectItem;
  // Running or standing water will do for the tank and the plate, while the clay needs a full
  // basin.
  const bool wet = s.runningWater || s.flagSinkFill;
  if (item.empty()) {
    // An empty hand only finds out whether water runs.
    if (s.runningWater) {
      gameManager->DisplayMessage("水が流れている", "The water is running.");
    } else {
      gameManager->DisplayMessage("水が出ていない", "No water is running.");
    }
  } else if (item == Item::Watergun) {
    if (s.itemWatergun != words::kWater)
      gameManager->DisplayMessage("タンクに水を入れよう", "Let's fill the tank with water.");
  } else if (item == Item::Tank && wet) {
    if (s.itemTank == words::kTankBroken) {
      gameManager->DisplayMessage("このままでは水が漏れてしまう",
                                  "If we don't, the water will leak.");
    } else if (s.itemTank == words::kGet) {
      // The tank takes only cold water; with hot water running or standing it stays empty.
      if (s.flagRunningHotWater || s.flagFillHotWater) {
        gameManager->DisplayMessage("水を入れよう", "Let's turn on the water.");
      } else {
        // Set before GetItemActions, so that the tank is already recorded as filled when it is
        // handed over.
        s.itemTank = words::kWater;
        gameManager->GetItemActions("tank");
      }
    }
  } else if (item == Item::Plate && s.itemPlate == words::kPlateDirt && wet) {
    WashPlate();
  } else if (item == Item::Clay && s.itemClay == words::kGet && s.flagSinkFill) {
    DropClay();
  }
}

void Sink::WashPlate() {
  // Marked at once, so the plate no longer counts as dirty during the 0.6 seconds before it is
  // handed back. Input is held for that time.
  save().itemPlate = words::kWater;
  if (touchManager) touchManager->ChangeTouchIcons("plate_dirt");
  PlaySound(water_drop_00);
  engine()
      .tweens
      .DelayedCall(
          0.6, [this] { gameManager->GetItemActions("plate"); }, true)
      .Link(&object())
      .HoldInput(engine().dispatcher, kHoldPlate);
}

void Sink::DropClay() {
  SaveData& s = save();
  // The heat is read once at the drop, so the flag set here and the softening after the fall
  // agree.
  const bool hot = s.flagFillHotWater;
  if (hot) s.flagClay = true;
  gameManager->UsedItemAction("clay");
  clay->transform.euler = {0, 0, 0};
  clay->transform.position = kClayDropFrom;
  clay->SetActive(true);
  clayTween.Kill();
  TweenManager& tw = engine().tweens;
  // The clay falls from 0.4 to 0.285 in 0.6 seconds. In hot water the last callback starts
  // SoftenClay, which takes over `clayTween`.
  clayTween = tw.Sequence()
                  .HoldInput(engine().dispatcher, kHoldClay)
                  .AppendCallback([] { PlaySound(water_drop_00); })
                  .Append(MoveYTo(tw, *clay, kClayRestY, 0.6).SetEase(Ease::OutBack))
                  .AppendCallback([this, hot] {
                    // Hot water softens the clay, which holds input in its turn.
                    if (hot) SoftenClay();
                  })
                  .Link(clay);
}

// Flattens the clay over three seconds, with the nejimaki shown from the start so that it comes
// into view as the clay sinks. Both callers have set `flagClay` by then, and Start uses the same
// final scale.
void Sink::SoftenClay() {
  clayTween.Kill();
  TweenManager& tw = engine().tweens;
  clayTween = tw.Sequence()
                  .HoldInput(engine().dispatcher, kHoldClay)
                  .AppendCallback([this] {
                    if (nejimaki) nejimaki->SetActive(true);
                  })
                  .Append(RotateTo(tw, *clay, {0, 8, 0}, 3).SetEase(Ease::Linear))
                  .Join(ScaleTo(tw, *clay, kClaySoftScale, 3).SetEase(Ease::Linear))
                  .Link(clay);
}

}  // namespace paw
