// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_data.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <type_traits>

#include "platform/log.h"
#include "save/chapters.h"

namespace paw {
namespace {

using nlohmann::json;

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, pass the <
// 0x20 test and be escaped one by one.
constexpr bool NeedsEscape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// JSON string escapes as the standard writers produce them, so the output matches a dump.
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  // Start of the run not yet copied. Plain characters are appended in one piece when an escape or
  // the end is reached: for a"b the run a goes out at i = 1, then the escaped quote and, after the
  // loop, b.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!NeedsEscape(c)) continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Only control characters below 0x20 get here, so two hex digits after 00 are enough: 0x1F
        // gives 1 and f.
        out += "\\u00";
        out += HEX[(c >> 4) & 0xF];
        out += HEX[c & 0xF];
    }
  }
  out.append(text, plain);
  out += '"';
}

void AppendValue(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendValue(std::string& out, int value) {
  // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, hence the
  // append by range.
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

void AppendValue(std::string& out, const std::string& value) { AppendQuoted(out, value); }

template <StateWord E>
void AppendValue(std::string& out, E value) {
  AppendQuoted(out, Spelling(value));
}

template <class T, std::size_t N>
void AppendValue(std::string& out, const std::array<T, N>& values) {
  out += '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += ',';
    AppendValue(out, values[i]);
  }
  out += ']';
}

// Reads one scalar; false (and `out` untouched) when the JSON value is not of the member's kind.
bool ReadScalar(const json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadScalar(const json& value, int& out) {
  constexpr auto MIN = std::numeric_limits<int32_t>::min();
  constexpr auto MAX = std::numeric_limits<int32_t>::max();
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for them
  // too, so they are tested first: a huge one could turn negative as int64_t. 2147483648 is
  // refused, and so is 3.0, which is a float.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(MAX)) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n < MIN || n > MAX) return false;
    out = static_cast<int>(n);
    return true;
  }
  return false;
}

bool ReadScalar(const json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

// A word its set does not have is mended like a value of the wrong type.
template <StateWord E>
bool ReadScalar(const json& value, E& out) {
  if (!value.is_string()) return false;
  const std::optional<E> state = ParseWord<E>(value.get_ref<const std::string&>());
  if (!state) return false;
  out = *state;
  return true;
}

constexpr const char* KindName(const bool*) { return "a boolean"; }
constexpr const char* KindName(const int*) { return "a 32-bit integer"; }
constexpr const char* KindName(const std::string*) { return "a string"; }
template <StateWord E>
constexpr const char* KindName(const E*) {
  return "a state word";
}

template <class T>
std::string Mismatch(std::string_view name, const T& member) {
  return std::string(name) + ": not " + KindName(&member) + ", default kept";
}

template <class T>
void ReadMember(const json& value, T& member, std::string_view name,
                std::vector<std::string>& repairs) {
  if (!ReadScalar(value, member)) repairs.push_back(Mismatch(name, member));
}

// Arrays keep their fixed length: each element is read on its own, missing or mistyped ones
// keep their default and extra ones are dropped.
template <class T, std::size_t N>
void ReadMember(const json& value, std::array<T, N>& member, std::string_view name,
                std::vector<std::string>& repairs) {
  if (!value.is_array()) {
    repairs.push_back(std::string(name) + ": not an array, default kept");
    return;
  }
  if (value.size() != N) {
    repairs.push_back(std::string(name) + ": " + std::to_string(value.size()) +
                      " elements instead of " + std::to_string(N) +
                      (value.size() < N ? ", missing ones defaulted" : ", extras dropped"));
  }
  // With 3 stored elements for a doorDial of 5, indexes 0 to 2 are read and 3 and 4 stay at their
  // default.
  const std::size_t count = value.size() < N ? value.size() : N;
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadScalar(value[i], member[i])) {
      repairs.push_back(Mismatch(std::string(name) + "[" + std::to_string(i) + "]", member[i]));
    }
  }
}

// What a member may hold beyond its type. A number outside its range (or an unknown word)
// would reach a device as an index or a state it has no branch for, so it is repaired like a
// mistyped value. Members not listed (the booleans; `selectLang`, where any word but "en"
// reads as Japanese; `gameSceneName`, mended by RepairResumeScene; the state words whose
// member may hold its whole set) take any value of their type.
struct Domain {
  std::string_view member;
  int min = 0;  // numbers: min..max, plus `alsoAllowed`
  int max = -1;
  std::vector<int> alsoAllowed = {};
  std::vector<std::string_view> words = {};  // strings: one of these
  std::string_view characters = {};          // strings: only these characters
};

constexpr std::string_view kDigits = "0123456789";

const Domain kDomains[] = {
    {.member = "gameChapter",
     .min = chapter::kLookAround,
     .max = chapter::kLast,
     .alsoAllowed = {chapter::kNoHint}},
    {.member = "showingHintNum",
     .min = chapter::kLookAround,
     .max = chapter::kLast,
     .alsoAllowed = {chapter::kNoHint}},
    {.member = "endingName", .words = {"normal", "trueEnd"}},
    {.member = "loadPosName",
     .words = {"default", "loft", "door_front", "blockDownSwitch", "trueDoor"}},
    {.member = "doorDial", .min = 0, .max = 7},
    {.member = "keyDial", .min = 0, .max = 9},
    {.member = "value_puzzle", .characters = kDigits},
    {.member = "bookStatus",
     .words = {"0", "1", "2", "3", "4", "0pull", "1pull", "2pull", "3pull", "4pull"}},
    {.member = "bookDialPos", .min = 0, .max = 2},
    {.member = "dialSwitch", .min = 0, .max = 9},
    {.member = "dogDials", .min = 0, .max = 7},
};

// The members that hold only part of their enum's set.
template <class E>
struct Subset {
  std::string_view member;
  std::vector<E> states;
};

using enum ItemState;
// Every item may be not found, in the bar or spent; the few item-specific states follow.
#define PAW_ITEM(...) \
  { kNone, kGet, kUsed __VA_OPT__(, ) __VA_ARGS__ }

const Subset<ItemState> kItemSubsets[] = {
    {"itemPuzzle", PAW_ITEM()},
    {"itemSekiban", PAW_ITEM()},
    {"itemSekiban_full", PAW_ITEM(kSet)},
    {"itemHeart", PAW_ITEM()},
    {"itemTank", PAW_ITEM(kBroken, kWater)},
    {"itemWatergun", PAW_ITEM(kTankSet, kWater)},
    {"itemClay", PAW_ITEM(kSink, kHot)},
    {"itemValve", PAW_ITEM()},
    {"itemNejimaki", PAW_ITEM()},
    {"itemTelescope", PAW_ITEM()},
    {"itemDisk", PAW_ITEM()},
    {"itemRemote", PAW_ITEM()},
    {"itemHook", PAW_ITEM()},
    {"itemBox", PAW_ITEM()},
    {"itemHandle", PAW_ITEM()},
    {"itemRibbon", PAW_ITEM()},
    {"itemDriver", PAW_ITEM(kUseL, kUseR)},
    {"itemBone", PAW_ITEM()},
    {"itemScissors", PAW_ITEM(kUse1)},
    {"itemMemo", PAW_ITEM()},
    {"itemPlate", PAW_ITEM(kDirt, kPut, kWater)},
    {"itemKey", PAW_ITEM(kSet)},
    {"itemOil", PAW_ITEM(kUse1)},
    {"itemStick1", PAW_ITEM(kSet, kLong, kHook)},
    {"itemStick2", PAW_ITEM(kSet)},
    {"itemKnob", PAW_ITEM(kSet)},
    {"itemBook", PAW_ITEM()},
};
#undef PAW_ITEM

// The small box has no shut-but-unlocked state; the exit door is never shown open.
const Subset<DoorState> kDoorSubsets[] = {
    {"flagBox", {DoorState::kLock, DoorState::kOpen}},
    {"flag_lastDoor", {DoorState::kLock, DoorState::kClose}},
};

template <class E>
std::span<const Subset<E>> SubsetsOf() {
  if constexpr (std::is_same_v<E, ItemState>) return kItemSubsets;
  if constexpr (std::is_same_v<E, DoorState>) return kDoorSubsets;
  return {};
}

const Domain* DomainOf(std::string_view member) {
  for (const Domain& domain : kDomains) {
    if (domain.member == member) return &domain;
  }
  return nullptr;
}

bool Allows(const Domain&, bool) { return true; }

bool Allows(const Domain& domain, int value) {
  if (value >= domain.min && value <= domain.max) return true;
  return std::find(domain.alsoAllowed.begin(), domain.alsoAllowed.end(), value) !=
         domain.alsoAllowed.end();
}

template <StateWord E>
bool Allows(const Subset<E>& subset, E value) {
  return std::find(subset.states.begin(), subset.states.end(), value) != subset.states.end();
}

bool Allows(const Domain& domain, const std::string& value) {
  if (!domain.characters.empty())
    return value.find_first_not_of(domain.characters) == std::string::npos;
  return std::find(domain.words.begin(), domain.words.end(), value) != domain.words.end();
}

std::string Shown(bool value) { return value ? "true" : "false"; }
std::string Shown(int value) { return std::to_string(value); }
std::string Shown(const std::string& value) { return QuoteForLog(value); }
template <StateWord E>
std::string Shown(E value) {
  return QuoteForLog(Spelling(value));
}

// The default of a member (or of one element) as JSON, to put back what a domain refuses.
const json& DefaultOf(std::string_view member) {
  static const json defaults = json::parse(SaveDataToJson(SaveData{}).dump());
  return defaults.at(std::string(member));
}

template <class Limits, class T>
void Confine(const Limits& domain, T& value, const json& fallback, const std::string& name,
             std::vector<std::string>& repairs) {
  if (Allows(domain, value)) return;
  repairs.push_back(name + ": " + Shown(value) + " is out of range, default kept");
  ReadScalar(fallback, value);
}

// The limits a member is held to beyond its type, or nullptr.
template <class T>
const Domain* LimitsOf(std::string_view member, const T*) {
  return DomainOf(member);
}

template <StateWord E>
const Subset<E>* LimitsOf(std::string_view member, const E*) {
  for (const Subset<E>& subset : SubsetsOf<E>()) {
    if (subset.member == member) return &subset;
  }
  return nullptr;
}

template <class T>
void ConfineMember(T& member, std::string_view name, std::vector<std::string>& repairs) {
  if (const auto* domain = LimitsOf(name, &member))
    Confine(*domain, member, DefaultOf(name), std::string(name), repairs);
}

template <class T, std::size_t N>
void ConfineMember(std::array<T, N>& member, std::string_view name,
                   std::vector<std::string>& repairs) {
  const auto* domain = LimitsOf(name, member.data());
  if (domain == nullptr) return;
  for (std::size_t i = 0; i < N; ++i) {
    Confine(*domain, member[i], DefaultOf(name)[i],
            std::string(name) + "[" + std::to_string(i) + "]", repairs);
  }
}

// The room each run of chapters is played in; any other chapter resumes at the first scene.
struct ChapterRoom {
  int first;
  int last;
  std::string_view scene;
};
constexpr ChapterRoom kChapterRooms[] = {
    {chapter::kPlateDirty, chapter::kHeartToFit, "GameScene"},
    {chapter::kNoHint, chapter::kNoHint, "GameScene"},
    {chapter::kStoneRoom, chapter::kLast, "GameScene2"},
};

}  // namespace

std::string_view ResumeSceneOf(const SaveData& data) {
  // Bounds are inclusive and the first matching row wins. Chapter 40 gives GameScene2, while 0 or
  // 50 match no row and get the front of kResumeScenes.
  for (const ChapterRoom& row : kChapterRooms) {
    if (data.gameChapter >= row.first && data.gameChapter <= row.last) return row.scene;
  }
  return kResumeScenes.front();
}

std::string SerializeSaveData(const SaveData& data) {
  std::string out;
  out.reserve(4096);
  out += '{';
  bool first = true;
  ForEachMember(data, [&](std::string_view name, const auto& member) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, name);
    out += ':';
    AppendValue(out, member);
  });
  out += '}';
  return out;
}

namespace {

template <class T>
nlohmann::ordered_json JsonOf(const T& value) {
  return value;
}

template <StateWord E>
nlohmann::ordered_json JsonOf(const E& value) {
  return Spelling(value);
}

template <class T, std::size_t N>
nlohmann::ordered_json JsonOf(const std::array<T, N>& values) {
  auto result = nlohmann::ordered_json::array();
  for (const T& value : values) result.push_back(JsonOf(value));
  return result;
}

}  // namespace

nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
  auto result = nlohmann::ordered_json::object();
  ForEachMember(data, [&](std::string_view name, const auto& member) {
    result[std::string(name)] = JsonOf(member);
  });
  return result;
}

SaveParse ParseSaveData(std::string_view text) {
  SaveParse result;
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return result;
  result.valid = true;
  ForEachMember(result.data, [&](std::string_view name, auto& member) {
    const auto it = root.find(name);
    if (it == root.end()) {
      result.repairs.push_back(std::string(name) + ": missing, default kept");
      return;
    }
    ReadMember(*it, member, name, result.repairs);
    ConfineMember(member, name, result.repairs);
  });
  return result;
}

void RepairResumeScene(SaveParse& parsed) {
  // A scene that does not exist would send every start back to the title.
  std::string& scene = parsed.data.gameSceneName;
  if (scene.empty() ||
      std::find(kResumeScenes.begin(), kResumeScenes.end(), scene) != kResumeScenes.end()) {
    return;
  }
  const std::string_view resume = ResumeSceneOf(parsed.data);
  parsed.repairs.push_back("gameSceneName: no scene " + QuoteForLog(scene) + ", resuming at " +
                           std::string(resume));
  scene = resume;
}

}  // namespace paw
