// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one persisted record of a play-through and its JSON form. The file holds every member
// under its own name, in declaration order, so the order below is part of the file format.

#include <array>
#include <concepts>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "save/chapters.h"
#include "save/save_words.h"

namespace paw {

// All progress of a play-through. A state word's first value (spelt "" in most sets) means
// nothing has happened yet.
struct SaveData {
  bool createdSaveData = false;
  std::string selectLang = "jp";
  bool cameraRotateReverse = false;
  bool itemRotateReverse = false;
  bool start_comment = false;
  int gameChapter = chapter::kLookAround;
  std::string gameSceneName = "Movie1";
  bool showingHint = false;
  int showingHintNum = 0;
  std::string endingName = "normal";
  std::string loadPosName = "default";
  std::array<AlbumPhoto, 10> album_contents{};
  bool flagShion = false;
  bool flag_blockDownLever = false;
  std::array<int, 5> doorDial{};
  DoorState flag_lastDoor = DoorState::kLock;
  bool flag_bridge = false;
  bool flag_box1Pass = false;
  std::array<int, 3> keyDial{};
  std::string value_puzzle;
  std::array<DoorState, 4> flag_room2_Box{DoorState::kClose, DoorState::kLock, DoorState::kLock,
                                          DoorState::kLock};
  ItemState itemPuzzle{};
  std::array<ItemState, 3> itemSekiban{};
  ItemState itemSekiban_full{};
  bool flagCushion = false;
  bool flagLadder = false;
  TVLever flagTVLever{};
  TVShelfLock flagTVShelfLock{};
  bool flagUpTVLever = false;
  bool flagTelescope = false;
  std::array<bool, 16> btnsTVShelf{};
  bool flagTVDown = false;
  DoorBtn flagDoorBtn{};
  TVDisk flagTVDisk{};
  WindowState flagWindow{};
  DoorState flagBox = DoorState::kLock;
  PetFoodStand flagPetFoodStand{};
  HatchLock flagHatch{};
  bool flagLeverCover = false;
  HighShelfLock flagHighShelf = HighShelfLock::kLock;
  std::array<std::string, 5> bookStatus{"0", "1", "2", "3", "4"};
  std::array<int, 5> bookDialPos{1, 1, 1, 1, 1};
  DoorState flagChest1 = DoorState::kLock;
  DoorState flagChest2 = DoorState::kLock;
  DoorState flagDogCover = DoorState::kLock;
  std::array<int, 3> dialSwitch{};
  std::array<int, 6> dogDials{};
  bool runningWater = false;
  bool flagFillHotWater = false;
  bool flagRunningHotWater = false;
  std::array<bool, 2> waterValve{true, false};
  bool flagSinkFill = false;
  bool flagSinkLever = false;
  DoorState flagSinkDoor = DoorState::kLock;
  bool flagClay = false;
  bool flagBaseboard = false;
  ItemState itemHeart{};
  ItemState itemTank{};
  ItemState itemWatergun{};
  ItemState itemClay{};
  ItemState itemValve{};
  ItemState itemNejimaki{};
  ItemState itemTelescope{};
  ItemState itemDisk{};
  ItemState itemRemote{};
  ItemState itemHook{};
  ItemState itemBox{};
  ItemState itemHandle{};
  ItemState itemRibbon{};
  ItemState itemDriver{};
  std::array<ItemState, 3> itemBone{};
  ItemState itemScissors{};
  ItemState itemMemo{};
  ItemState itemPlate{};
  ItemState itemKey{};
  ItemState itemOil{};
  ItemState itemStick1{};
  ItemState itemStick2{};
  ItemState itemKnob{};
  ItemState itemBook{};

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// The scenes `gameSceneName` may name: every scene of the game but the title ("" resumes at
// the first).
inline constexpr std::array<std::string_view, 8> kResumeScenes{
    "Movie1",     "GameScenePrologue", "GameScene", "Movie2",
    "GameScene2", "Movie3_true",       "GameClear", "GameClear_normal"};

// The scene a record's progress belongs to: the room of its chapter, else the first scene.
std::string_view ResumeSceneOf(const SaveData& data);

// Values the game manager's scene object carries; never saved.
struct ConfigSaveData {
  bool createdSaveData = false;
  std::string selectLang = "jp";
  int gameChapter = chapter::kLookAround;
  std::string endingName = "normal";
  std::string loadPosName = "default";
  std::array<bool, 45> hasHintData{};

  friend bool operator==(const ConfigSaveData&, const ConfigSaveData&) = default;
};

// Calls f(name, member) for every member of the record, in declaration order. This is the one
// list of members: writing, reading and the debugging view all go through it.
template <class Record, class F>
requires std::same_as<std::remove_const_t<Record>, SaveData>
void ForEachMember(Record& d, F&& f) {
  f(std::string_view{"createdSaveData"}, d.createdSaveData);
  f(std::string_view{"selectLang"}, d.selectLang);
  f(std::string_view{"cameraRotateReverse"}, d.cameraRotateReverse);
  f(std::string_view{"itemRotateReverse"}, d.itemRotateReverse);
  f(std::string_view{"start_comment"}, d.start_comment);
  f(std::string_view{"gameChapter"}, d.gameChapter);
  f(std::string_view{"gameSceneName"}, d.gameSceneName);
  f(std::string_view{"showingHint"}, d.showingHint);
  f(std::string_view{"showingHintNum"}, d.showingHintNum);
  f(std::string_view{"endingName"}, d.endingName);
  f(std::string_view{"loadPosName"}, d.loadPosName);
  f(std::string_view{"album_contents"}, d.album_contents);
  f(std::string_view{"flagShion"}, d.flagShion);
  f(std::string_view{"flag_blockDownLever"}, d.flag_blockDownLever);
  f(std::string_view{"doorDial"}, d.doorDial);
  f(std::string_view{"flag_lastDoor"}, d.flag_lastDoor);
  f(std::string_view{"flag_bridge"}, d.flag_bridge);
  f(std::string_view{"flag_box1Pass"}, d.flag_box1Pass);
  f(std::string_view{"keyDial"}, d.keyDial);
  f(std::string_view{"value_puzzle"}, d.value_puzzle);
  f(std::string_view{"flag_room2_Box"}, d.flag_room2_Box);
  f(std::string_view{"itemPuzzle"}, d.itemPuzzle);
  f(std::string_view{"itemSekiban"}, d.itemSekiban);
  f(std::string_view{"itemSekiban_full"}, d.itemSekiban_full);
  f(std::string_view{"flagCushion"}, d.flagCushion);
  f(std::string_view{"flagLadder"}, d.flagLadder);
  f(std::string_view{"flagTVLever"}, d.flagTVLever);
  f(std::string_view{"flagTVShelfLock"}, d.flagTVShelfLock);
  f(std::string_view{"flagUpTVLever"}, d.flagUpTVLever);
  f(std::string_view{"flagTelescope"}, d.flagTelescope);
  f(std::string_view{"btnsTVShelf"}, d.btnsTVShelf);
  f(std::string_view{"flagTVDown"}, d.flagTVDown);
  f(std::string_view{"flagDoorBtn"}, d.flagDoorBtn);
  f(std::string_view{"flagTVDisk"}, d.flagTVDisk);
  f(std::string_view{"flagWindow"}, d.flagWindow);
  f(std::string_view{"flagBox"}, d.flagBox);
  f(std::string_view{"flagPetFoodStand"}, d.flagPetFoodStand);
  f(std::string_view{"flagHatch"}, d.flagHatch);
  f(std::string_view{"flagLeverCover"}, d.flagLeverCover);
  f(std::string_view{"flagHighShelf"}, d.flagHighShelf);
  f(std::string_view{"bookStatus"}, d.bookStatus);
  f(std::string_view{"bookDialPos"}, d.bookDialPos);
  f(std::string_view{"flagChest1"}, d.flagChest1);
  f(std::string_view{"flagChest2"}, d.flagChest2);
  f(std::string_view{"flagDogCover"}, d.flagDogCover);
  f(std::string_view{"dialSwitch"}, d.dialSwitch);
  f(std::string_view{"dogDials"}, d.dogDials);
  f(std::string_view{"runningWater"}, d.runningWater);
  f(std::string_view{"flagFillHotWater"}, d.flagFillHotWater);
  f(std::string_view{"flagRunningHotWater"}, d.flagRunningHotWater);
  f(std::string_view{"waterValve"}, d.waterValve);
  f(std::string_view{"flagSinkFill"}, d.flagSinkFill);
  f(std::string_view{"flagSinkLever"}, d.flagSinkLever);
  f(std::string_view{"flagSinkDoor"}, d.flagSinkDoor);
  f(std::string_view{"flagClay"}, d.flagClay);
  f(std::string_view{"flagBaseboard"}, d.flagBaseboard);
  f(std::string_view{"itemHeart"}, d.itemHeart);
  f(std::string_view{"itemTank"}, d.itemTank);
  f(std::string_view{"itemWatergun"}, d.itemWatergun);
  f(std::string_view{"itemClay"}, d.itemClay);
  f(std::string_view{"itemValve"}, d.itemValve);
  f(std::string_view{"itemNejimaki"}, d.itemNejimaki);
  f(std::string_view{"itemTelescope"}, d.itemTelescope);
  f(std::string_view{"itemDisk"}, d.itemDisk);
  f(std::string_view{"itemRemote"}, d.itemRemote);
  f(std::string_view{"itemHook"}, d.itemHook);
  f(std::string_view{"itemBox"}, d.itemBox);
  f(std::string_view{"itemHandle"}, d.itemHandle);
  f(std::string_view{"itemRibbon"}, d.itemRibbon);
  f(std::string_view{"itemDriver"}, d.itemDriver);
  f(std::string_view{"itemBone"}, d.itemBone);
  f(std::string_view{"itemScissors"}, d.itemScissors);
  f(std::string_view{"itemMemo"}, d.itemMemo);
  f(std::string_view{"itemPlate"}, d.itemPlate);
  f(std::string_view{"itemKey"}, d.itemKey);
  f(std::string_view{"itemOil"}, d.itemOil);
  f(std::string_view{"itemStick1"}, d.itemStick1);
  f(std::string_view{"itemStick2"}, d.itemStick2);
  f(std::string_view{"itemKnob"}, d.itemKnob);
  f(std::string_view{"itemBook"}, d.itemBook);
}

// The file form: one JSON object on one line, members in declaration order, no whitespace,
// no trailing newline. Deterministic: the same record always gives the same bytes.
std::string SerializeSaveData(const SaveData& data);

// The same members in the same order as a JSON value (for the debugging state output).
nlohmann::ordered_json SaveDataToJson(const SaveData& data);

// Outcome of reading a save text. `valid` is false only when the text is not a JSON object;
// `repairs` holds one note per member that had to fall back to its default.
struct SaveParse {
  SaveData data;
  bool valid = false;
  std::vector<std::string> repairs;
};

// Reads a save text tolerantly: missing, mistyped or out-of-range members take their defaults,
// arrays are mended element by element, unknown members are ignored. Throws nothing but
// bad_alloc.
SaveParse ParseSaveData(std::string_view text);

// Loading's last repair: a `gameSceneName` that is none of kResumeScenes becomes the scene of
// the record's progress (ResumeSceneOf), with a line in `repairs`.
void RepairResumeScene(SaveParse& parsed);

}  // namespace paw
