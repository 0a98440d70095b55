// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/place.h"
#include "platform/components.h"
#include "platform/controller.h"
#include "platform/dispatcher.h"
#include "platform/ease.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "save/save_data.h"

namespace paw {

class GameManager;

// Range-of-motion words: only "full" lets the player look around.
inline constexpr std::string_view kFullMotion = "full";
inline constexpr std::string_view kFixedMotion = "fixed";

// A test of the save record that a viewpoint row depends on.
using RecordTest = bool (*)(const SaveData&);

// One tap-target change of a viewpoint row: a target (or slots first..last of a list) is
// switched on or off, only while `when` holds or, for an exact switch, to whether it holds;
// a switch marked with `leaving` applies only when the move leaves that viewpoint.
template <class Owner>
struct TapSwitch {
  GameObject* Owner::*target = nullptr;
  std::vector<GameObject*> Owner::*slots = nullptr;
  size_t first = 0;
  size_t last = 0;
  bool on = true;
  RecordTest when = nullptr;
  bool exactly = false;
  std::optional<Place> leaving{};
  // Shows or hides the object itself (a button) instead of switching its tap target.
  bool showObject = false;

  TapSwitch If(RecordTest test) const {
    TapSwitch s = *this;
    s.when = test;
    return s;
  }
  TapSwitch Leaving(Place location) const {
    TapSwitch s = *this;
    s.leaving = location;
    return s;
  }
};

template <class Owner>
TapSwitch<Owner> On(GameObject* Owner::*target) {
  return {.target = target};
}
template <class Owner>
TapSwitch<Owner> Off(GameObject* Owner::*target) {
  return {.target = target, .on = false};
}
template <class Owner>
TapSwitch<Owner> On(std::vector<GameObject*> Owner::*slots, size_t first, size_t last) {
  return {.slots = slots, .first = first, .last = last};
}
template <class Owner>
TapSwitch<Owner> Off(std::vector<GameObject*> Owner::*slots, size_t first, size_t last) {
  return {.slots = slots, .first = first, .last = last, .on = false};
}
// Tappable exactly while the record passes the test.
template <class Owner>
TapSwitch<Owner> OnExactly(GameObject* Owner::*target, RecordTest test) {
  return {.target = target, .when = test, .exactly = true};
}
template <class Owner>
TapSwitch<Owner> Show(GameObject* Owner::*object) {
  return {.target = object, .showObject = true};
}
template <class Owner>
TapSwitch<Owner> Hide(GameObject* Owner::*object) {
  return {.target = object, .on = false, .showObject = true};
}

// A list in a viewpoint row; empty unless the row names entries.
template <class T>
struct RowList : std::vector<T> {
  RowList() noexcept {}
  RowList(std::initializer_list<T> items) : std::vector<T>(items) {}
};

// How a move enters its viewpoint.
enum class Entry {
  KeepAngles,              // location, "fixed", look-around angles kept for the return, back shown
  KeepAnglesFromOverview,  // the same, but the angles are kept only when coming from "default"
  ShowBack,                // location, "fixed", back button shown; the kept angles are left alone
  LocationOnly,            // location and "fixed" only
  Return,                  // back to an overview: saved as the resume point, back button hidden,
                           // facing the kept angles (or the row's), look-around at the end
  Step,                    // the row's named step does it all, location included
};

// One viewpoint move of a room: which request it answers from where, the pose it ends in,
// how it gets there and what it switches. The first row whose name, accepted locations and
// test match the request is the one that runs.
template <class Owner>
struct ViewpointRow {
  Place name = Place::Default;
  RowList<Place> from{};  // empty: from anywhere
  RecordTest allowed = nullptr;
  // The pose; no position means the row moves nothing itself. No angles: face the kept ones.
  std::optional<float> fov{};
  std::optional<Vec3> position{};
  std::optional<Vec2> angles{};
  double time = 0;      // 0: the controller's tweenTime
  double backTime = 0;  // when set, the time of the step back from a child viewpoint
  Ease ease = kDefaultEase;
  Entry entry = Entry::KeepAngles;
  RowList<TapSwitch<Owner>> switches{};
  // Where the back button leads from this viewpoint.
  Place back = Place::Default;
  // A named set-up step, run once the standard move (if any) has started.
  void (Owner::*step)() = nullptr;
  // Runs when the move completes, after the panel is hidden.
  void (Owner::*arrive)() = nullptr;
};

// A request re-dispatched under another name, keeping the current location, after the
// requested row's tap-target changes (when that row accepts the location) have run.
struct Redirect {
  Place requested = Place::Default;
  Place at = Place::Default;
  Place becomes = Place::Default;
  RecordTest when = nullptr;
};

// A viewpoint of a room's table and the locations a move to it is accepted from (empty: any).
struct ViewpointLink {
  Place name;
  std::vector<Place> from;
};

// The pointer record user-interface ray casts read their position from.
struct PointerRecord {
  Vec2 position{0, 0};
};

// What every viewpoint camera shares: the named viewpoint the player stands at, the
// look-around drag of the overviews, the blocking panel and back button around moves, the
// one running camera move, and the walk over a room's table of viewpoint rows.
class ViewpointCamera : public Controller {
 public:
  // Look-around tuning; the scene may override the pitch bounds ("minPitch", "maxPitch").
  struct LookLimits {
    float minPitch = -30;
    float maxPitch = 30;
    float yawSensitivity = 0.2f;     // degrees per pixel
    float pitchSensitivity = 0.15f;  // degrees per pixel
  };

  ViewpointCamera() = default;
  explicit ViewpointCamera(LookLimits limits) : limits_(limits) {}

  // Binds gameManager (optional), blockPanel, BtnBackObject, zoomItemsBack (optional), the
  // pitch bounds and the handlers "MoveCameraPosition" (a place's name) and "OnClickBtnBack".
  void Declare(Declarations& d) override;
  // Hides the blocking panel, takes the camera and the input dispatcher, and installs the
  // game manager's camera hooks.
  void Start() override;
  // The look-around step.
  void Update() override;
  void Describe(StateReport& report) const override;

  // Moves to the viewpoint when the room's table allows it from the current one.
  virtual void MoveCameraPosition(Place place) = 0;
  // The same by the place's name, as scene data binds it; an unknown name is an error logged.
  void MoveCameraPosition(std::string_view name);
  // Leads from the current viewpoint to its parent.
  virtual void OnClickBtnBack() = 0;
  // Every row of the room's table, in table order, for walking the room from outside.
  virtual std::vector<ViewpointLink> Viewpoints() const { return {}; }

  // Enters a viewpoint: location and range of motion; optionally keeps the look-around
  // angles for the return and shows the back button (it never hides it).
  void MoveCameraActions(const std::string& rangeOfMotionType, Place place, bool isSaveAngle,
                         bool isShowBtnBack);

  GameManager* gameManager = nullptr;
  GameObject* blockPanel = nullptr;
  GameObject* BtnBackObject = nullptr;
  // The inventory's zoom backdrop: look-around pauses and moves are refused while it is shown.
  GameObject* zoomItemsBack = nullptr;
  // Closes the item zoom view; the inventory installs it. Without it the backdrop is hidden.
  std::function<void()> closeZoomView;

  // The camera on this object and the scene's input dispatcher, taken when the scene starts.
  Camera* cam = nullptr;
  InputDispatcher* eventSystem = nullptr;
  // The latest press position and what the interface has under it; the inventory's drag
  // test reuses both.
  PointerRecord pointer;
  std::vector<RaycastHit> result;

  Place cameraLocation = Place::Default;
  std::string rangeOfMotion = "full";
  Vec3 newAngle{0, 0, 0};
  Vec3 lastAngle{0, 0, 0};
  Vec3 lastMousePosition{0, 0, 0};
  Vec3 touchStartPos{0, 0, 0};
  Vec3 touchEndPos{0, 0, 0};
  bool isDragging = false;
  bool isNotUI = false;
  Tween cameraTween;
  float defaultFov = 53;
  double tweenTime = 1.0;

  const LookLimits& lookLimits() const { return limits_; }

 protected:
  // The scene's save record; a scratch one in a scene without a game manager.
  SaveData& save();
  void SaveRecord();
  bool PlayingMovie() const;

  // A request is ignored during a drag, while the item zoom mode is on and while the item
  // zoom view is open.
  bool MoveRefused() const;
  // Whether the item zoom view is open.
  bool ZoomViewOpen() const;
  // Closes the zoom view if it is open; true when it was.
  bool CloseZoomViewIfOpen();

  void ShowBlockPanel();
  void HideBlockPanel();
  void ShowBackButton();
  void HideBackButton();

  void EnableTarget(GameObject* target, bool enabled);
  // Slots first..last of a list of tap targets.
  void EnableTargets(const std::vector<GameObject*>& targets, size_t first, size_t last,
                     bool enabled);

  // The camera's current local angles with the pitch signed (-180..180), as look-around keeps it.
  Vec3 CameraAngles() const;
  // Sets the camera's local angles (roll 0) and the look-around angles together.
  void FaceAt(Vec3 angles);
  // Hides the panel and hands the view back to look-around unless a movie holds it.
  void FinishReturn();

  // Stops the running move without completing it, then starts the standard timed group:
  // field of view (when given), position and rotation (the short way) together over
  // `duration` with `ease`; `onComplete` runs when the group ends. The group becomes
  // cameraTween.
  Tween StartCameraMove(std::optional<float> fov, Vec3 position, Vec3 angles, double duration,
                        Ease ease = kDefaultEase, std::function<void()> onComplete = {});
  // Stops the running move without completing it (a move cut short never leaves input
  // held) and starts an empty sequence as cameraTween, for scripted moves built step by step.
  Tween StartCameraSequence();
  // The same for a scripted move that holds all input while it runs, under the controller's
  // own name.
  Tween StartHeldCameraSequence();

  // Save flags the look-around reads; false without a game manager.
  bool ReverseDrag() const;

  // Runs the first row that answers `request` from the current location, after the room's
  // redirects; a request no row accepts does nothing.
  template <class Owner>
  void MoveByRows(const std::vector<ViewpointRow<Owner>>& rows,
                  const std::vector<Redirect>& redirects, Place request);
  template <class Owner>
  static std::vector<ViewpointLink> LinksOf(const std::vector<ViewpointRow<Owner>>& rows) {
    std::vector<ViewpointLink> links;
    for (const ViewpointRow<Owner>& r : rows)
      links.push_back({r.name, {r.from.begin(), r.from.end()}});
    return links;
  }
  // Where the back button leads from `location`: the back target of its row, else the overview.
  template <class Owner>
  static Place BackOf(const std::vector<ViewpointRow<Owner>>& rows, Place location);

 private:
  void LookAround();
  template <class Owner>
  void Apply(const TapSwitch<Owner>& s, Place leaving);

  LookLimits limits_;
  SaveData scratchRecord_;
};

template <class Owner>
Place ViewpointCamera::BackOf(const std::vector<ViewpointRow<Owner>>& rows, Place location) {
  for (const ViewpointRow<Owner>& row : rows) {
    if (row.name == location && row.back != Place::Default) return row.back;
  }
  return Place::Default;
}

template <class Owner>
void ViewpointCamera::Apply(const TapSwitch<Owner>& s, Place leaving) {
  if (s.leaving && *s.leaving != leaving) return;
  const bool holds = !s.when || s.when(save());
  if (!s.exactly && !holds) return;
  const bool on = s.exactly ? holds : s.on;
  Owner& self = static_cast<Owner&>(*this);
  if (s.slots) {
    EnableTargets(self.*s.slots, s.first, s.last, on);
  } else if (s.showObject) {
    (self.*s.target)->SetActive(on);
  } else {
    EnableTarget(self.*s.target, on);
  }
}

template <class Owner>
void ViewpointCamera::MoveByRows(const std::vector<ViewpointRow<Owner>>& rows,
                                 const std::vector<Redirect>& redirects, Place request) {
  if (MoveRefused()) return;
  const Place at = cameraLocation;
  const auto accepts = [&](const ViewpointRow<Owner>& r) {
    const bool fromHere =
        r.from.empty() || std::find(r.from.begin(), r.from.end(), at) != r.from.end();
    return r.name == request && fromHere && (!r.allowed || r.allowed(save()));
  };
  const auto found = std::find_if(rows.begin(), rows.end(), accepts);
  const ViewpointRow<Owner>* row = found == rows.end() ? nullptr : &*found;
  if (row) {
    for (const TapSwitch<Owner>& s : row->switches) Apply(s, at);
  }
  for (const Redirect& r : redirects) {
    if (r.requested == request && r.at == at && (!r.when || r.when(save()))) {
      return MoveCameraPosition(r.becomes);
    }
  }
  if (!row) return;

  const Place location = row->name;
  const std::string fixed(kFixedMotion);
  if (row->position) ShowBlockPanel();
  switch (row->entry) {
    case Entry::KeepAngles:
      MoveCameraActions(fixed, location, true, true);
      break;
    case Entry::KeepAnglesFromOverview:
      MoveCameraActions(fixed, location, at == Place::Default, true);
      break;
    case Entry::ShowBack:
      MoveCameraActions(fixed, location, false, true);
      break;
    case Entry::LocationOnly:
      MoveCameraActions(fixed, location, false, false);
      break;
    case Entry::Return:
      save().loadPosName = PlaceName(location);
      SaveRecord();
      HideBackButton();
      cameraLocation = location;
      break;
    case Entry::Step:
      break;
  }
  Owner& self = static_cast<Owner&>(*this);
  if (row->position) {
    const Vec2 facing = row->angles.value_or(Vec2{lastAngle.x, lastAngle.y});
    const double time = row->backTime > 0 && BackOf(rows, at) == row->name ? row->backTime
                        : row->time > 0                                    ? row->time
                                                                           : tweenTime;
    const bool returning = row->entry == Entry::Return;
    const auto arrive = row->arrive;
    StartCameraMove(row->fov, *row->position, {facing.x, facing.y, 0}, time, row->ease,
                    [this, &self, returning, arrive] {
                      if (returning) {
                        FinishReturn();
                      } else {
                        HideBlockPanel();
                      }
                      if (arrive) (self.*arrive)();
                    });
    if (returning) newAngle = {facing.x, facing.y, 0};
  }
  if (row->step) (self.*row->step)();
}

}  // namespace paw
