// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of the story `gameChapter` holds, in the order of the hint screens: chapter N
// shows the hint "Prefabs/HintDataN", which says what to do next.
namespace paw::chapter {

// Room 1.
inline constexpr int kLookAround = 0;        // under the potted plant
inline constexpr int kPlateDirty = 1;        // wash the plate at the sink
inline constexpr int kPlateClean = 2;        // the hollow by the ladder
inline constexpr int kPlateInHollow = 3;     // the paw buttons' order
inline constexpr int kLadderDown = 4;        // the loft
inline constexpr int kBookFound = 5;         // the gap in the chest's row of books
inline constexpr int kBookShelved = 6;       // the memo's book heights on the book dials
inline constexpr int kDrawer2Unlocked = 7;   // the oil in the second drawer
inline constexpr int kSticksLoose = 8;       // take both sticks and join them
inline constexpr int kLongStick = 9;         // what lies under the bed
inline constexpr int kKeyFound = 10;         // the chest's top drawer
inline constexpr int kDriverFound = 11;      // the screws of the lever cover
inline constexpr int kScrewsOut = 12;        // the lever under the cover
inline constexpr int kLeverDown = 13;        // the TV shelf's sixteen buttons
inline constexpr int kTVShelfUnlocked = 14;  // the scissors in the shelf
inline constexpr int kRibbonCut = 15;        // tie the ribbon to the lever
inline constexpr int kTVRaised = 16;         // the handle and the box on the shelf
inline constexpr int kHandleAndBox = 17;     // the handle's socket by the window
inline constexpr int kBoxToOpen = 18;        // the arrows under the little box
inline constexpr int kHookFound = 19;        // hook the long stick
inline constexpr int kBonesMissing = 20;     // look for the other bones
inline constexpr int kAllBones = 21;         // the pet-food stand's slots
inline constexpr int kRemoteMissing = 22;    // the high shelf and below it
inline constexpr int kRemoteFound = 23;      // switch the TV on
inline constexpr int kTVTrayOpen = 24;       // the disk into the tray
inline constexpr int kTVPicture = 25;        // the picture's digits on the sink's dials
inline constexpr int kSinkUnlocked = 26;     // inside the sink cabinet
inline constexpr int kTelescopeFound = 27;   // look from the loft
inline constexpr int kButtonSighted = 28;    // the button by the pet's bed
inline constexpr int kKnobMissing = 29;      // the knob on the sink cabinet's door
inline constexpr int kKnobFound = 30;        // fit the knob to the button's cover
inline constexpr int kHatchDoorOpen = 31;    // inside the hatch
inline constexpr int kValveFound = 32;       // hot water for the clay
inline constexpr int kClaySoft = 33;         // mend the tank with the clay
inline constexpr int kTankMended = 34;       // fill the water gun, wash the wall
inline constexpr int kWallWashed = 35;       // the baseboard below the heart
inline constexpr int kHeartFound = 36;       // the dog in the hatch wants winding
inline constexpr int kHeartToFit = 37;       // the heart and the dog's name dials
// Room 2.
inline constexpr int kStoneRoom = 38;       // box 1's lid
inline constexpr int kPuzzleBoxFound = 39;  // box 2's dial from box 1's lid
inline constexpr int kPuzzleBoxToSet = 40;  // the puzzle box in box 3, box 2's floor
inline constexpr int kBox3Open = 41;        // join the blocks in box 4
inline constexpr int kTabletWhole = 42;     // the bridge, the door's wheels
inline constexpr int kLast = kTabletWhole;

// Room 1 is solved and the way down is open: no hint is left to show.
inline constexpr int kNoHint = 999;

}  // namespace paw::chapter
