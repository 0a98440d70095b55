// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/save_words_print.h"

namespace paw {
namespace {

using nlohmann::ordered_json;

// The default record as the file must hold it, written out member by member from the
// record's table of defaults.
constexpr const char* DEFAULT_FILE =
    "{"
    "\"createdSaveData\":false,"
    "\"selectLang\":\"jp\","
    "\"cameraRotateReverse\":false,"
    "\"itemRotateReverse\":false,"
    "\"start_comment\":false,"
    "\"gameChapter\":0,"
    "\"gameSceneName\":\"Movie1\","
    "\"showingHint\":false,"
    "\"showingHintNum\":0,"
    "\"endingName\":\"normal\","
    "\"loadPosName\":\"default\","
    "\"album_contents\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],"
    "\"flagShion\":false,"
    "\"flag_blockDownLever\":false,"
    "\"doorDial\":[0,0,0,0,0],"
    "\"flag_lastDoor\":\"lock\","
    "\"flag_bridge\":false,"
    "\"flag_box1Pass\":false,"
    "\"keyDial\":[0,0,0],"
    "\"value_puzzle\":\"\","
    "\"flag_room2_Box\":[\"close\",\"lock\",\"lock\",\"lock\"],"
    "\"itemPuzzle\":\"\","
    "\"itemSekiban\":[\"\",\"\",\"\"],"
    "\"itemSekiban_full\":\"\","
    "\"flagCushion\":false,"
    "\"flagLadder\":false,"
    "\"flagTVLever\":\"\","
    "\"flagTVShelfLock\":\"\","
    "\"flagUpTVLever\":false,"
    "\"flagTelescope\":false,"
    "\"btnsTVShelf\":[false,false,false,false,false,false,false,false,"
    "false,false,false,false,false,false,false,false],"
    "\"flagTVDown\":false,"
    "\"flagDoorBtn\":\"\","
    "\"flagTVDisk\":\"\","
    "\"flagWindow\":\"\","
    "\"flagBox\":\"lock\","
    "\"flagPetFoodStand\":\"\","
    "\"flagHatch\":\"\","
    "\"flagLeverCover\":false,"
    "\"flagHighShelf\":\"lock\","
    "\"bookStatus\":[\"0\",\"1\",\"2\",\"3\",\"4\"],"
    "\"bookDialPos\":[1,1,1,1,1],"
    "\"flagChest1\":\"lock\","
    "\"flagChest2\":\"lock\","
    "\"flagDogCover\":\"lock\","
    "\"dialSwitch\":[0,0,0],"
    "\"dogDials\":[0,0,0,0,0,0],"
    "\"runningWater\":false,"
    "\"flagFillHotWater\":false,"
    "\"flagRunningHotWater\":false,"
    "\"waterValve\":[true,false],"
    "\"flagSinkFill\":false,"
    "\"flagSinkLever\":false,"
    "\"flagSinkDoor\":\"lock\","
    "\"flagClay\":false,"
    "\"flagBaseboard\":false,"
    "\"itemHeart\":\"\","
    "\"itemTank\":\"\","
    "\"itemWatergun\":\"\","
    "\"itemClay\":\"\","
    "\"itemValve\":\"\","
    "\"itemNejimaki\":\"\","
    "\"itemTelescope\":\"\","
    "\"itemDisk\":\"\","
    "\"itemRemote\":\"\","
    "\"itemHook\":\"\","
    "\"itemBox\":\"\","
    "\"itemHandle\":\"\","
    "\"itemRibbon\":\"\","
    "\"itemDriver\":\"\","
    "\"itemBone\":[\"\",\"\",\"\"],"
    "\"itemScissors\":\"\","
    "\"itemMemo\":\"\","
    "\"itemPlate\":\"\","
    "\"itemKey\":\"\","
    "\"itemOil\":\"\","
    "\"itemStick1\":\"\","
    "\"itemStick2\":\"\","
    "\"itemKnob\":\"\","
    "\"itemBook\":\"\""
    "}";

// Tells array members from single values at compile time. ForEachMember hands over both kinds, and
// the visitors below branch on this to go through the elements or take the member whole.
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Gives every member a value unlike its default, distinct per member and element, with
// negative numbers and characters that need escaping.
SaveData EveryMemberChanged() {
  SaveData data;
  // Counts values, not members, so the elements of one array differ from each other too.
  int serial = 0;
  const auto change = [&serial](std::string_view name, auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    ++serial;
    // A bool has only one other value, so flipping it is the whole change; the serial still moves
    // on for the next value.
    if constexpr (std::is_same_v<T, bool>) {
      value = !value;
    } else if constexpr (std::is_same_v<T, int>) {
      // Serial 4 gives -4000 and serial 5 gives 105. Both kinds lie outside the ranges in
      // kNumberRanges, so this record is for testing the writer; a round trip needs
      // EveryMemberChangedWithinItsSet.
      value = serial % 2 == 0 ? -serial * 1000 : serial + 100;
    } else if constexpr (StateWord<T>) {
      // Takes the last word of the set, or the first when the last is already the value. A set
      // therefore needs two words for the change to show.
      const auto words = WordsOf(value);
      value = words.back().value == value ? words.front().value : words.back().value;
    } else {
      // The text carries a quote, a backslash, a slash, a newline, a tab, a control character and
      // a two-byte UTF-8 letter, so every string member puts the escaping to work.
      value = std::string(name) + "\"\\/\n\t\x01 " + std::to_string(serial) + " \xc3\xa9";
    }
  };
  ForEachMember(data, [&](std::string_view name, auto& member) {
    if constexpr (IsArray<std::remove_cvref_t<decltype(member)>>::value) {
      for (auto& element : member) change(name, element);
    } else {
      change(name, member);
    }
  });
  return data;
}

TEST(SaveDataFormat, DefaultRecordIsByteExact) {
  // Comparing whole texts pins the order of the members, their spelling and the absence of spaces,
  // not just the values.
  EXPECT_EQ(SerializeSaveData(SaveData{}), DEFAULT_FILE);
}

TEST(SaveDataFormat, DebugJsonMatchesTheFileForm) {
  // The JSON view and the hand-written writer must agree, escapes included.
  for (const SaveData& data : {SaveData{}, EveryMemberChanged()}) {
    // ordered_json keeps members in the order of insertion and dump() without an indent adds no
    // spaces, so the two texts can be compared byte for byte.
    EXPECT_EQ(SaveDataToJson(data).dump(), SerializeSaveData(data));
  }
}

TEST(SaveDataFormat, EscapesStringsTheStandardWay) {
  using namespace std::string_literals;
  SaveData data;
  // The s suffix keeps everything past the NUL; as a plain C string the text would end there.
  data.value_puzzle = "q\"b\\s/n\nt\tc\x1f\x7f z\0e\r\b\f"s;  // with an embedded NUL
  const std::string text = SerializeSaveData(data);
  EXPECT_NE(text.find(R"("value_puzzle":"q\"b\\s/n\nt\tc\u001f)"
                      "\x7f"
                      R"( z\u0000e\r\b\f")"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

// The numbers each bounded member holds: 0 up to (not including) `end`, plus `also`.
struct NumberRange {
  // For an array member the range holds for each element.
  std::string_view member;
  int end;
  // Single numbers allowed beyond the range: gameChapter takes 0 to 42 and then only 999.
  std::vector<int> also;
};
// A new int member of the record needs a row here; NumbersOutsideTheirRangeTakeTheDefault compares
// this table with the record and fails without one.
const NumberRange kNumberRanges[] = {
    {"gameChapter", 43, {999}}, {"showingHintNum", 43, {999}}, {"doorDial", 8, {}},
    {"keyDial", 10, {}},        {"bookDialPos", 3, {}},        {"dialSwitch", 10, {}},
    {"dogDials", 8, {}},
};

// For each member held to state words, one word of its set other than its default.
const std::map<std::string_view, std::string_view> kOtherWord = {
    {"endingName", "trueEnd"},    {"loadPosName", "trueDoor"}, {"album_contents", "unlock"},
    {"flag_lastDoor", "close"},   {"value_puzzle", "853535"},  {"flag_room2_Box", "open"},
    {"itemPuzzle", "used"},       {"itemSekiban", "get"},      {"itemSekiban_full", "set"},
    {"flagTVLever", "middle"},    {"flagTVShelfLock", "open"}, {"flagDoorBtn", "hatchOpen"},
    {"flagTVDisk", "play"},       {"flagWindow", "close"},     {"flagBox", "open"},
    {"flagPetFoodStand", "set2"}, {"flagHatch", "unlock"},     {"flagHighShelf", "unlock"},
    {"bookStatus", "3pull"},      {"flagChest1", "close"},     {"flagChest2", "open"},
    {"flagDogCover", "close"},    {"flagSinkDoor", "open"},    {"itemHeart", "get"},
    {"itemTank", "broken"},       {"itemWatergun", "tankSet"}, {"itemClay", "hot"},
    {"itemValve", "used"},        {"itemNejimaki", "get"},     {"itemTelescope", "used"},
    {"itemDisk", "get"},          {"itemRemote", "used"},      {"itemHook", "get"},
    {"itemBox", "used"},          {"itemHandle", "get"},       {"itemRibbon", "used"},
    {"itemDriver", "useL"},       {"itemBone", "get"},         {"itemScissors", "use1"},
    {"itemMemo", "used"},         {"itemPlate", "dirt"},       {"itemKey", "set"},
    {"itemOil", "use1"},          {"itemStick1", "hook"},      {"itemStick2", "set"},
    {"itemKnob", "set"},          {"itemBook", "used"},
};
// Strings that may hold any text: a language other than "en" reads as Japanese, and an
// unknown scene is mended when the file is loaded.
const std::set<std::string_view> kFreeStrings = {"selectLang", "gameSceneName"};

// EveryMemberChanged, with the bounded members moved to another value inside their sets.
SaveData EveryMemberChangedWithinItsSet() {
  // Flipped bools and the free strings, escapes included, stay as EveryMemberChanged left them;
  // only values that parsing would repair are moved.
  SaveData data = EveryMemberChanged();
  ForEachMember(data, [&](std::string_view name, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    const auto set = [&](auto& value) {
      using V = std::remove_cvref_t<decltype(value)>;
      if constexpr (std::is_same_v<V, int>) {
        for (const auto& range : kNumberRanges) {
          // The last number allowed, such as 42 for gameChapter or 2 for bookDialPos. It differs
          // from the default in every row, which 0 would not.
          if (range.member == name) value = range.end - 1;
        }
      } else if constexpr (std::is_same_v<V, std::string>) {
        // A string without a row keeps its changed text. In an array each element gets the same
        // word, so all of bookStatus becomes "3pull", unlike any of its defaults "0" to "4".
        if (const auto it = kOtherWord.find(name); it != kOtherWord.end()) value = it->second;
      } else if constexpr (StateWord<V>) {
        // at() throws when a state word member has no row in the table, so a new member cannot
        // slip through unchanged.
        const std::optional<V> word = ParseWord<V>(kOtherWord.at(name));
        // ASSERT returns from this lambda only: a word outside the set leaves the value as it was,
        // and the visit goes on.
        ASSERT_TRUE(word) << name;
        value = *word;
      }
    };
    if constexpr (IsArray<T>::value) {
      for (auto& element : member) set(element);
    } else {
      set(member);
    }
  });
  return data;
}

TEST(SaveDataFormat, EveryMemberSurvivesARoundTrip) {
  const SaveData changed = EveryMemberChangedWithinItsSet();
  // The record must differ from the default in every member and element to prove anything.
  const ordered_json changedJson = SaveDataToJson(changed);
  const ordered_json defaultJson = SaveDataToJson(SaveData{});
  for (const auto& [name, value] : changedJson.items()) {
    // Arrays are compared element by element, since two whole arrays already differ when a single
    // element does.
    if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) EXPECT_NE(value[i], defaultJson[name][i]);
    } else {
      EXPECT_NE(value, defaultJson[name]) << name;
    }
  }

  const SaveParse parsed = ParseSaveData(SerializeSaveData(changed));
  ASSERT_TRUE(parsed.valid);
  // The message is built only when the check fails, so front() is reached only if there is a
  // repair to show.
  EXPECT_TRUE(parsed.repairs.empty()) << parsed.repairs.front();
  EXPECT_EQ(parsed.data, changed);
  // Comparing the texts as well ties the check to what would be written, not only to the record's
  // own equality.
  EXPECT_EQ(SerializeSaveData(parsed.data), SerializeSaveData(changed));
}

TEST(SaveDataFormat, MembersAreVisitedOnceInDeclarationOrder) {
  SaveData data;
  std::vector<const char*> addresses;
  std::set<std::string, std::less<>> names;
  ForEachMember(data, [&](std::string_view name, auto& member) {
    // Addresses are kept as char pointers so that members of different types can be compared by
    // their place in the record.
    addresses.push_back(reinterpret_cast<const char*>(&member));
    names.emplace(name);
  });
  // The number of members, to be changed together with the record, here and in
  // EmptyObjectGivesTheDefaultRecord. ASSERT, because front() and back() below need a list that is
  // not empty.
  ASSERT_EQ(addresses.size(), 80u);
  EXPECT_EQ(names.size(), 80u);
  const char* begin = reinterpret_cast<const char*>(&data);
  EXPECT_EQ(addresses.front(), begin);
  for (std::size_t i = 1; i < addresses.size(); ++i) {
    // Strictly rising addresses rule out both a wrong order and a second visit to the same member.
    EXPECT_LT(addresses[i - 1], addresses[i]) << "member " << i;
  }
  // Together with the first address and the rising order, this places every visited member inside
  // the record and not in a copy.
  EXPECT_LT(addresses.back(), begin + sizeof data);
}

TEST(SaveDataDefaults, CalledOutValues) {
  const SaveData data;
  EXPECT_FALSE(data.createdSaveData);
  EXPECT_EQ(data.gameChapter, 0);
  // The book dials start at 1 while the other dials start at 0, so a repair that simply wrote
  // zeros would be wrong here.
  EXPECT_EQ(data.bookDialPos, (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(data.waterValve, (std::array<bool, 2>{true, false}));
  // Only the first box starts closed; the other three are locked.
  EXPECT_EQ(data.flag_room2_Box, (std::array<DoorState, 4>{DoorState::kClose, DoorState::kLock,
                                                           DoorState::kLock, DoorState::kLock}));
  // Each element has a default of its own, so a repair has to use the default at the same index.
  EXPECT_EQ(data.bookStatus, (std::array<std::string, 5>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(data.selectLang, "jp");
  EXPECT_EQ(data.gameSceneName, "Movie1");
  EXPECT_EQ(data.endingName, "normal");
  EXPECT_EQ(data.loadPosName, "default");
  // Pointers, so that the loop looks at the record's own members under one check.
  for (const DoorState* lock : {&data.flagBox, &data.flagChest1, &data.flagChest2,
                                &data.flagDogCover, &data.flagSinkDoor, &data.flag_lastDoor}) {
    EXPECT_EQ(*lock, DoorState::kLock);
  }
  // Checked apart from the loop above because its type is HighShelfLock and not DoorState.
  EXPECT_EQ(data.flagHighShelf, HighShelfLock::kLock);
}

TEST(SaveDataDefaults, EveryOtherStringIsEmpty) {
  // The thirteen members whose default is not empty; CalledOutValues checks what they hold.
  const std::set<std::string_view> notEmpty = {
      "selectLang",   "gameSceneName",  "endingName", "loadPosName", "flag_lastDoor",
      "flagBox",      "flagHighShelf",  "flagChest1", "flagChest2",  "flagDogCover",
      "flagSinkDoor", "flag_room2_Box", "bookStatus"};
  // Counted so that the loop cannot pass by looking at too little: 44 + 5 - 13 leaves 36 members,
  // an array counting once.
  int strings = 0;
  // As the file spells them: a state word's first value is "" in most sets.
  const ordered_json defaults = SaveDataToJson(SaveData{});
  for (const auto& [name, member] : defaults.items()) {
    const bool array = member.is_array();
    // The first element tells the type of a whole array; numbers, bools and the named exceptions
    // are passed over.
    if (!(array ? member[0] : member).is_string() || notEmpty.contains(name)) continue;
    ++strings;
    if (array) {
      for (const auto& element : member) EXPECT_EQ(element, "") << name;
    } else {
      EXPECT_EQ(member, "") << name;
    }
  }
  // 44 string members and 5 string arrays in all, 13 of them with a non-empty default.
  EXPECT_EQ(strings, 44 + 5 - 13);
}

TEST(SaveDataDefaults, ConfigRecord) {
  const ConfigSaveData config;
  EXPECT_FALSE(config.createdSaveData);
  EXPECT_EQ(config.selectLang, "jp");
  EXPECT_EQ(config.gameChapter, 0);
  EXPECT_EQ(config.endingName, "normal");
  EXPECT_EQ(config.loadPosName, "default");
  // The empty braces make all 45 entries false.
  EXPECT_EQ(config.hasHintData, (std::array<bool, 45>{}));
}

// A record unlike the default in the members the tolerance cases touch, so that "took the
// default" is visible.
SaveData ToleranceBase() {
  SaveData data;
  data.createdSaveData = true;
  data.selectLang = "en";
  data.gameChapter = 12;
  // No element equals the default 1, so every element that was reset can be told from one that was
  // kept.
  data.bookDialPos = {2, 0, 2, 0, 2};
  // The exact opposite of the default, so a reset of either element shows.
  data.waterValve = {false, true};
  data.flagBox = DoorState::kOpen;
  data.itemBone = {ItemState::kGet, ItemState::kUsed, ItemState::kGet};
  data.doorDial = {1, 2, 3, 4, 5};
  return data;
}

struct ToleranceCase {
  const char* name;
  // Damages the JSON of the base record; the function below makes the same change, as parsing
  // should resolve it, on the record itself.
  std::function<void(ordered_json&)> edit;
  std::function<void(SaveData&)> expected;  // applied to the base record
  // Matched against the start of the only repair, so a bare member name is enough and a longer
  // text pins more of the wording.
  const char* repairNames;                  // nullptr: no repair expected
};

TEST(SaveDataParse, ToleratesDamagedMembers) {
  // The numbers sit just past a limit: 2147483648 is one above the largest 32-bit int. 4294967296
  // cut to 32 bits would be 0, which is also the default of doorDial, so there only the repair
  // tells a refusal from a wrapped number.
  const ToleranceCase cases[] = {
      {"missing member", [](ordered_json& j) { j.erase("gameChapter"); },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"unknown member",
       [](ordered_json& j) {
         // A member the record does not have is passed over and leaves no repair.
         j["secretRoom"] = {1, 2};
       },
       [](SaveData&) {}, nullptr},
      {"int as string", [](ordered_json& j) { j["gameChapter"] = "12"; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"int as float", [](ordered_json& j) { j["gameChapter"] = 12.5; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"bool as number", [](ordered_json& j) { j["createdSaveData"] = 1; },
       [](SaveData& d) { d.createdSaveData = false; }, "createdSaveData"},
      {"string as null", [](ordered_json& j) { j["selectLang"] = nullptr; },
       [](SaveData& d) { d.selectLang = "jp"; }, "selectLang"},
      {"string as object",
       [](ordered_json& j) {
         // A value of the wrong JSON type costs this member its value and nothing else.
         j["flagBox"] = {{"a", 1}};
       },
       [](SaveData& d) { d.flagBox = DoorState::kLock; }, "flagBox"},
      {"array as string", [](ordered_json& j) { j["bookDialPos"] = "22222"; },
       [](SaveData& d) {
         // Something that is no array at all has no elements to save, so all five take the
         // default.
         d.bookDialPos = {1, 1, 1, 1, 1};
       },
       "bookDialPos"},
      {"array longer", [](ordered_json& j) { j["bookDialPos"].push_back(9); }, [](SaveData&) {},
       "bookDialPos"},
      {"array shorter",
       [](ordered_json& j) {
         // Two of five elements are given: they are kept and the other three become 1, with one
         // repair for the length. The longer array above is the counterpart: its five stay and the
         // sixth is dropped.
         j["bookDialPos"] = {2, 0};
       },
       [](SaveData& d) {
         d.bookDialPos = {2, 0, 1, 1, 1};
       },
       "bookDialPos"},
      {"array empty", [](ordered_json& j) { j["waterValve"] = ordered_json::array(); },
       [](SaveData& d) {
         // An empty array is the short case with nothing to keep, so both elements take their
         // defaults.
         d.waterValve = {true, false};
       },
       "waterValve"},
      {"string element mistyped", [](ordered_json& j) { j["itemBone"][1] = 7; },
       [](SaveData& d) { d.itemBone[1] = ItemState::kNone; }, "itemBone[1]"},
      {"unknown state word", [](ordered_json& j) { j["flagChest1"] = "opne"; },
       [](SaveData& d) { d.flagChest1 = DoorState::kLock; }, "flagChest1: not a state word"},
      {"unknown state word in an array", [](ordered_json& j) { j["flag_room2_Box"][2] = "ajar"; },
       [](SaveData& d) { d.flag_room2_Box[2] = DoorState::kLock; },
       "flag_room2_Box[2]: not a state word"},
      {"another item's state word", [](ordered_json& j) { j["itemHeart"] = "tankSet"; },
       [](SaveData& d) { d.itemHeart = ItemState::kNone; },
       "itemHeart: \"tankSet\" is out of range"},
      {"bool element null", [](ordered_json& j) { j["waterValve"][0] = nullptr; },
       [](SaveData& d) { d.waterValve[0] = true; }, "waterValve[0]"},
      {"int element too big", [](ordered_json& j) { j["doorDial"][2] = 4294967296LL; },
       [](SaveData& d) { d.doorDial[2] = 0; }, "doorDial[2]"},
      {"int above 32 bits", [](ordered_json& j) { j["gameChapter"] = 2147483648LL; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"int below 32 bits", [](ordered_json& j) { j["gameChapter"] = -2147483649LL; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"int huge unsigned", [](ordered_json& j) { j["gameChapter"] = UINT64_MAX; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"int at 32-bit max, beyond the chapters",
       [](ordered_json& j) { j["gameChapter"] = 2147483647; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
      {"int at 32-bit min, beyond the chapters",
       [](ordered_json& j) { j["gameChapter"] = -2147483647 - 1; },
       [](SaveData& d) { d.gameChapter = 0; }, "gameChapter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so no damage carries over to the next.
    ordered_json file = SaveDataToJson(ToleranceBase());
    c.edit(file);
    SaveData expected = ToleranceBase();
    c.expected(expected);

    const SaveParse parsed = ParseSaveData(file.dump());
    ASSERT_TRUE(parsed.valid);
    EXPECT_EQ(parsed.data, expected);
    if (c.repairNames == nullptr) {
      EXPECT_TRUE(parsed.repairs.empty()) << parsed.repairs.front();
    } else {
      // Exactly one repair, so damage to one member is neither noted twice nor spread to others.
      // ASSERT, because front() below needs one.
      ASSERT_EQ(parsed.repairs.size(), 1u);
      // rfind with position 0 matches only at the very start, so the result is 0 when the repair
      // begins with the name.
      EXPECT_EQ(parsed.repairs.front().rfind(c.repairNames, 0), 0u) << parsed.repairs.front();
    }
  }
}

// A number a device would use as an index or turn by one: every bounded member, every
// element, at both ends of its range and at the 32-bit limits.
TEST(SaveDataParse, NumbersOutsideTheirRangeTakeTheDefault) {
  constexpr int kMin = std::numeric_limits<int32_t>::min();
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  const SaveData defaults;
  const ordered_json defaultJson = SaveDataToJson(defaults);
  // Collected from the record's own types and compared with the table at the end, so the table
  // cannot fall behind the record.
  std::set<std::string_view> numbers;
  ForEachMember(defaults, [&](std::string_view name, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, int>) numbers.insert(name);
    if constexpr (IsArray<T>::value) {
      // Nested and not joined with &&, because value_type exists only for the array members.
      if constexpr (std::is_same_v<typename T::value_type, int>) numbers.insert(name);
    }
  });
  std::set<std::string_view> covered;
  for (const NumberRange& range : kNumberRanges) {
    covered.insert(range.member);
    const ordered_json& fallback = defaultJson[std::string(range.member)];
    // A single number is treated as a list of one, so the loop below serves both kinds.
    const std::size_t elements = fallback.is_array() ? fallback.size() : 1;
    // Each number comes with whether it is kept. For bookDialPos, whose end is 3, that gives -1
    // refused, 0 and 2 kept, 3 refused.
    std::vector<std::pair<int, bool>> values = {{kMin, false},      {-1, false},
                                                {0, true},          {range.end - 1, true},
                                                {range.end, false}, {kMax, false}};
    for (const int also : range.also) {
      // The neighbours of an extra number are refused: with 999 kept, 998 and 1000 are not.
      values.insert(values.end(), {{also - 1, false}, {also, true}, {also + 1, false}});
    }
    for (std::size_t i = 0; i < elements; ++i) {
      for (const auto& [value, kept] : values) {
        SCOPED_TRACE(std::string(range.member) + "[" + std::to_string(i) +
                     "] = " + std::to_string(value));
        // Starts from the default record each time, so the one number under test is the only
        // possible cause of a repair.
        ordered_json file = defaultJson;
        // A reference into the file's JSON, so the assignment below changes the file and not a
        // copy.
        auto& slot = fallback.is_array() ? file[std::string(range.member)][i]
                                         : file[std::string(range.member)];
        slot = value;
        const SaveParse parsed = ParseSaveData(file.dump());
        ASSERT_TRUE(parsed.valid);
        // Held by value because SaveDataToJson returns a temporary; a reference to its member
        // would dangle after this line.
        const ordered_json back = SaveDataToJson(parsed.data)[std::string(range.member)];
        const ordered_json& got = fallback.is_array() ? back[i] : back;
        const ordered_json& wanted = fallback.is_array() ? fallback[i] : fallback;
        // For a refused number the default of the same index is wanted, not just any number in
        // range.
        EXPECT_EQ(got, kept ? ordered_json(value) : wanted);
        if (kept) {
          EXPECT_TRUE(parsed.repairs.empty()) << parsed.repairs.front();
        } else {
          ASSERT_EQ(parsed.repairs.size(), 1u);
          const std::string name = fallback.is_array()
                                       ? std::string(range.member) + "[" + std::to_string(i) + "]"
                                       : std::string(range.member);
          // The whole text is pinned, index and refused number included, because the log is read
          // by people looking for the damaged value.
          EXPECT_EQ(parsed.repairs.front(),
                    name + ": " + std::to_string(value) + " is out of range, default kept");
        }
      }
    }
  }
  // Equality works both ways: a row naming something that is not a number in the record fails as
  // well.
  EXPECT_EQ(covered, numbers) << "every number in the record has a range";
}

// A word no device knows, in every string member held to state words: the default comes
// back, with a repair naming the member; the words of the set are kept.
TEST(SaveDataParse, UnknownStateWordsTakeTheDefault) {
  const ordered_json defaultJson = SaveDataToJson(SaveData{});
  for (const auto& [name, member] : defaultJson.items()) {
    const bool strings = member.is_string() || (member.is_array() && member[0].is_string());
    if (!strings || kFreeStrings.contains(name)) continue;
    SCOPED_TRACE(name);
    // Checked before at() below, which would throw and end the test without naming the member.
    ASSERT_TRUE(kOtherWord.contains(name)) << "a string member held to no set";
    const bool array = member.is_array();
    // Three words to refuse, among them a known word in capitals and one with a leading space,
    // then one word of the member's own set.
    for (const std::string_view word : {std::string_view("bogus"), std::string_view("GET"),
                                        std::string_view(" lock"), kOtherWord.at(name)}) {
      const bool kept = word == kOtherWord.at(name);
      // In an array only the last element is changed. The last bookStatus, "4" by default, accepts
      // "3pull", so the words belong to the array as a whole and not to an index.
      ordered_json file = defaultJson;
      (array ? file[name].back() : file[name]) = word;
      const SaveParse parsed = ParseSaveData(file.dump());
      ASSERT_TRUE(parsed.valid);
      const ordered_json back = SaveDataToJson(parsed.data)[name];
      EXPECT_EQ(array ? back.back() : back,
                kept ? ordered_json(word) : (array ? member.back() : member))
          << word;
      // An accepted word must leave no repair, or a good file would be reported as damaged.
      EXPECT_EQ(parsed.repairs.size(), kept ? 0u : 1u) << word;
    }
  }
  // The digits typed into the button lock: any number of digits, nothing else.
  for (const auto& [typed, kept] : std::vector<std::pair<std::string, bool>>{
           {"", true}, {"8535353535353535", true}, {"85a", false}, {"-1", false}}) {
    ordered_json file = defaultJson;
    file["value_puzzle"] = typed;
    // Only the resulting text is compared here; a sign or a letter anywhere costs the whole entry,
    // not just that character.
    EXPECT_EQ(ParseSaveData(file.dump()).data.value_puzzle, kept ? typed : "") << typed;
  }
}

// Every item is held to its own steps: a step only the water gun or only the plate goes
// through is repaired in any other item's member.
TEST(SaveDataParse, AnItemTakesNoOtherItemsStep) {
  const ordered_json defaultJson = SaveDataToJson(SaveData{});
  const SaveData defaults;
  int items = 0;
  ForEachMember(defaults, [&](std::string_view name, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    constexpr bool array = IsArray<T>::value;
    if constexpr (array) {
      // The rest of the body is compiled for the other types too, even though they return here, so
      // it works on JSON by name and not on the member itself.
      if constexpr (!std::is_same_v<typename T::value_type, ItemState>) return;
    } else if constexpr (!std::is_same_v<T, ItemState>) {
      return;
    }
    ++items;
    const std::string key(name);
    // Each step is tried on every item, its owner included, so both the refusal and the acceptance
    // are covered.
    for (const auto& [word, owner] :
         {std::pair{"tankSet", "itemWatergun"}, {"dirt", "itemPlate"}}) {
      SCOPED_TRACE(key + " = " + word);
      ordered_json file = defaultJson;
      (array ? file[key].front() : file[key]) = word;
      const SaveParse parsed = ParseSaveData(file.dump());
      const ordered_json back = SaveDataToJson(parsed.data)[key];
      // One side is a std::string, so this compares the texts and not the pointers.
      const bool kept = key == owner;
      EXPECT_EQ(array ? back.front() : back, kept ? ordered_json(word) : ordered_json(""));
      EXPECT_EQ(parsed.repairs.size(), kept ? 0u : 1u);
    }
  });
  // Members, not elements: itemBone and itemSekiban count once each. The count shows that the type
  // test above did not quietly skip the items.
  EXPECT_EQ(items, 27);
}

TEST(SaveDataParse, NumberTooLongForAnyIntegerTakesTheDefault) {
  std::string text = SerializeSaveData(ToleranceBase());
  const std::string from = "\"gameChapter\":12";
  // Edited as text because no integer type could carry the 30-digit number into the JSON object.
  // The search relies on the compact form, without a space after the colon.
  text.replace(text.find(from), from.size(), "\"gameChapter\":123456789012345678901234567890");
  const SaveParse parsed = ParseSaveData(text);
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.data.gameChapter, 0);
  // The language next to it survives, so the long number does not cost the whole file.
  EXPECT_EQ(parsed.data.selectLang, "en");
}

TEST(SaveDataParse, EachDamagedMemberIsNotedOnce) {
  ordered_json file = SaveDataToJson(SaveData{});
  file.erase("itemBook");
  // Two faults in one member: four elements where three belong, and a string at index 1. The
  // surplus 4 is dropped and index 1 becomes 0, which gives 1, 0, 3 and two repairs.
  file["keyDial"] = {1, "x", 3, 4};
  file["flagHatch"] = false;
  const SaveParse parsed = ParseSaveData(file.dump());
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.data.keyDial, (std::array<int, 3>{1, 0, 3}));
  ASSERT_EQ(parsed.repairs.size(), 4u);  // keyDial length, keyDial[1], flagHatch, itemBook
  // Joined into one text so that the order of the repairs does not matter.
  std::string all;
  for (const auto& repair : parsed.repairs) all += repair + "|";
  // The colon in "keyDial:" picks out the note on the length, which "keyDial[1]" would not match.
  for (const char* name : {"keyDial:", "keyDial[1]", "flagHatch", "itemBook"}) {
    EXPECT_NE(all.find(name), std::string::npos) << name << " in " << all;
  }
}

TEST(SaveDataParse, RejectsTextThatIsNotAnObject) {
  // std::string and not char pointers, because the last text holds a NUL and needs its length of 5
  // given. The list mixes broken JSON, sound JSON that is no object, and an object with a second
  // one after it.
  const std::string garbage[] = {
      "",
      "   ",
      "{",
      "not json",
      "[1,2,3]",
      "null",
      "42",
      "\"{}\"",
      "[]",
      "{\"a\":}",
      "{\"a\":1}{\"b\":2}",
      std::string("\xff\xfe{\0}", 5),
  };
  for (const auto& text : garbage) {
    SCOPED_TRACE(text);
    const SaveParse parsed = ParseSaveData(text);
    EXPECT_FALSE(parsed.valid);
    // A refused text still yields a usable record, the default one, with nothing taken over from
    // the part that could be read.
    EXPECT_EQ(parsed.data, SaveData{});
  }
}

TEST(SaveDataParse, EveryTruncationOfAFileIsRejected) {
  // The changed record puts escapes and multi-byte letters into the text, so some of the cuts fall
  // in the middle of them.
  const std::string text = SerializeSaveData(EveryMemberChanged());
  // Goes from the empty text to the one that lacks only the closing brace.
  for (std::size_t length = 0; length < text.size(); ++length) {
    ASSERT_FALSE(ParseSaveData(std::string_view(text).substr(0, length)).valid) << length;
  }
  // The whole text is valid although its numbers are out of range: valid speaks of the JSON form,
  // and members are repaired one by one.
  EXPECT_TRUE(ParseSaveData(text).valid);
}

TEST(SaveDataParse, EmptyObjectGivesTheDefaultRecord) {
  const SaveParse parsed = ParseSaveData("{}");
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.data, SaveData{});
  // One repair for each missing member; a missing array is noted once and not per element.
  EXPECT_EQ(parsed.repairs.size(), 80u);
}

}  // namespace
}  // namespace paw
