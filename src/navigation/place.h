// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace paw {

// A named viewpoint the camera stands at or a named step of a viewpoint table. Scene files,
// the record's `loadPosName` and the play driver's report spell them as in kPlaceNames.
enum class Place : std::uint8_t {
  // The first room's overview, the loft and their close-ups.
  Default,
  Sink,
  SinkValves,
  SinkDoor,
  DialSwitch,
  Chest,
  Books,
  BookDial,
  TvShelf,
  TvShelfBtns,
  LeverSwitch,
  LeverCover,
  Hatch,
  HatchPanel,
  HatchNeji,
  HatchPanelZoom,
  HatchZoom,
  DoorBtn,
  PetFoodStand,
  LadderSwitch,
  LadderSwitchZoom,
  Plant,
  CoatRack,
  HighShelf,
  Cushion,
  Socket,
  Baseboard,
  BaseboardZoom,
  Table,
  Loft,
  Bed,
  LoftWall,
  Telescope,
  // Steps back to the overview from the loft and down from the telescope.
  DefaultLoft,
  BackTelescope,
  // The prologue's book.
  Book,
  // The stone chamber: the boxes, the exit door, the block lever and the true door.
  Box0,
  Box1,
  Box1Key,
  Box1Zoom,
  Box2,
  Box2Zoom,
  Box3,
  Box3Zoom,
  Box3Screw,
  DoorFront,
  Door,
  BlockZoom,
  DefaultDoorFront,
  BlockDownSwitch,
  BlockDownSwitchZoom,
  TrueDoor,
  TrueDoorZoom,
};

// Spellings in enum order.
inline constexpr std::string_view kPlaceNames[] = {
    "default",
    "sink",
    "sinkValves",
    "sinkDoor",
    "dialSwitch",
    "chest",
    "books",
    "bookDial",
    "tvShelf",
    "tvShelfBtns",
    "leverSwitch",
    "leverCover",
    "hatch",
    "hatchPanel",
    "hatchNeji",
    "hatchPanelZoom",
    "hatchZoom",
    "doorBtn",
    "petFoodStand",
    "ladderSwitch",
    "ladderSwitch_zoom",
    "plant",
    "coatRack",
    "highShelf",
    "cushion",
    "socket",
    "baseboard",
    "baseboardZoom",
    "table",
    "loft",
    "bed",
    "loftWall",
    "telescope",
    "default_loft",
    "backTelescope",
    "book",
    "box0",
    "box1",
    "box1_key",
    "box1_zoom",
    "box2",
    "box2_zoom",
    "box3",
    "box3_zoom",
    "box3_screw",
    "door_front",
    "door",
    "blockZoom",
    "default_door_front",
    "blockDownSwitch",
    "blockDownSwitch_zoom",
    "trueDoor",
    "trueDoor_zoom",
};
static_assert(std::size(kPlaceNames) == static_cast<std::size_t>(Place::TrueDoorZoom) + 1);

constexpr std::string_view PlaceName(Place p) { return kPlaceNames[static_cast<std::size_t>(p)]; }

// The place of that spelling; nothing for a name no viewpoint has.
constexpr std::optional<Place> PlaceNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPlaceNames); ++i) {
    if (kPlaceNames[i] == name) return static_cast<Place>(i);
  }
  return std::nullopt;
}

}  // namespace paw
