// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_data.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace paw {
namespace {

using nlohmann::json;

constexpr bool NeedsEscape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// JSON string escapes as the standard writers produce them, so the output matches a dump.
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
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
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

void AppendValue(std::string& out, const std::string& value) { AppendQuoted(out, value); }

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

constexpr const char* KindName(const bool*) { return "a boolean"; }
constexpr const char* KindName(const int*) { return "a 32-bit integer"; }
constexpr const char* KindName(const std::string*) { return "a string"; }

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
// reads as Japanese; `gameSceneName`, mended by RepairResumeScene) take any value of their type.
struct Domain {
  std::string_view member;
  int min = 0;  // numbers: min..max, plus `alsoAllowed`
  int max = -1;
  std::vector<int> alsoAllowed = {};
  std::vector<std::string_view> words = {};  // strings: one of these
  std::string_view characters = {};          // strings: only these characters
};

constexpr std::string_view kDigits = "0123456789";
constexpr int kLastChapter = 42;
constexpr int kNoHintChapter = 999;

// Item words: "" not found, "get" in the bar, "used" spent, and the few item-specific ones.
#define PAW_ITEM(...) \
  { "", "get", "used", __VA_ARGS__ }

const Domain kDomains[] = {
    {.member = "gameChapter", .min = 0, .max = kLastChapter, .alsoAllowed = {kNoHintChapter}},
    {.member = "showingHintNum", .min = 0, .max = kLastChapter, .alsoAllowed = {kNoHintChapter}},
    {.member = "endingName", .words = {"normal", "trueEnd"}},
    {.member = "loadPosName",
     .words = {"default", "loft", "door_front", "blockDownSwitch", "trueDoor"}},
    {.member = "album_contents", .words = {"", "lock", "unlock"}},
    {.member = "doorDial", .min = 0, .max = 7},
    {.member = "flag_lastDoor", .words = {"lock", "close"}},
    {.member = "keyDial", .min = 0, .max = 9},
    {.member = "value_puzzle", .characters = kDigits},
    {.member = "flag_room2_Box", .words = {"lock", "close", "open"}},
    {.member = "itemPuzzle", .words = PAW_ITEM()},
    {.member = "itemSekiban", .words = PAW_ITEM()},
    {.member = "itemSekiban_full", .words = PAW_ITEM("set")},
    {.member = "flagTVLever", .words = {"", "down", "middle", "up"}},
    {.member = "flagTVShelfLock", .words = {"", "close", "open"}},
    {.member = "flagDoorBtn", .words = {"", "find", "open", "hatchOpen"}},
    {.member = "flagTVDisk", .words = {"", "open", "play"}},
    {.member = "flagWindow", .words = {"", "open", "close"}},
    {.member = "flagBox", .words = {"lock", "open"}},
    {.member = "flagPetFoodStand", .words = {"", "set1", "set2", "open", "close"}},
    {.member = "flagHatch", .words = {"", "unlock"}},
    {.member = "flagHighShelf", .words = {"lock", "unlock"}},
    {.member = "bookStatus",
     .words = {"0", "1", "2", "3", "4", "0pull", "1pull", "2pull", "3pull", "4pull"}},
    {.member = "bookDialPos", .min = 0, .max = 2},
    {.member = "flagChest1", .words = {"lock", "open", "close"}},
    {.member = "flagChest2", .words = {"lock", "open", "close"}},
    {.member = "flagDogCover", .words = {"lock", "open", "close"}},
    {.member = "dialSwitch", .min = 0, .max = 9},
    {.member = "dogDials", .min = 0, .max = 7},
    {.member = "flagSinkDoor", .words = {"lock", "close", "open"}},
    {.member = "itemHeart", .words = PAW_ITEM()},
    {.member = "itemTank", .words = PAW_ITEM("broken", "water")},
    {.member = "itemWatergun", .words = PAW_ITEM("tankSet", "water")},
    {.member = "itemClay", .words = PAW_ITEM("sink", "hot")},
    {.member = "itemValve", .words = PAW_ITEM()},
    {.member = "itemNejimaki", .words = PAW_ITEM()},
    {.member = "itemTelescope", .words = PAW_ITEM()},
    {.member = "itemDisk", .words = PAW_ITEM()},
    {.member = "itemRemote", .words = PAW_ITEM()},
    {.member = "itemHook", .words = PAW_ITEM()},
    {.member = "itemBox", .words = PAW_ITEM()},
    {.member = "itemHandle", .words = PAW_ITEM()},
    {.member = "itemRibbon", .words = PAW_ITEM()},
    {.member = "itemDriver", .words = PAW_ITEM("useL", "useR")},
    {.member = "itemBone", .words = PAW_ITEM()},
    {.member = "itemScissors", .words = PAW_ITEM("use1")},
    {.member = "itemMemo", .words = PAW_ITEM()},
    {.member = "itemPlate", .words = PAW_ITEM("dirt", "put", "water")},
    {.member = "itemKey", .words = PAW_ITEM("set")},
    {.member = "itemOil", .words = PAW_ITEM("use1")},
    {.member = "itemStick1", .words = PAW_ITEM("set", "long", "hook")},
    {.member = "itemStick2", .words = PAW_ITEM("set")},
    {.member = "itemKnob", .words = PAW_ITEM("set")},
    {.member = "itemBook", .words = PAW_ITEM()},
};
#undef PAW_ITEM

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

bool Allows(const Domain& domain, const std::string& value) {
  if (!domain.characters.empty())
    return value.find_first_not_of(domain.characters) == std::string::npos;
  return std::find(domain.words.begin(), domain.words.end(), value) != domain.words.end();
}

std::string Shown(bool value) { return value ? "true" : "false"; }
std::string Shown(int value) { return std::to_string(value); }
std::string Shown(const std::string& value) { return QuoteForLog(value); }

// The default of a member (or of one element) as JSON, to put back what a domain refuses.
const json& DefaultOf(std::string_view member) {
  static const json defaults = json::parse(SaveDataToJson(SaveData{}).dump());
  return defaults.at(std::string(member));
}

template <class T>
void Confine(const Domain& domain, T& value, const json& fallback, const std::string& name,
             std::vector<std::string>& repairs) {
  if (Allows(domain, value)) return;
  repairs.push_back(name + ": " + Shown(value) + " is out of range, default kept");
  ReadScalar(fallback, value);
}

template <class T>
void ConfineMember(T& member, std::string_view name, std::vector<std::string>& repairs) {
  if (const Domain* domain = DomainOf(name))
    Confine(*domain, member, DefaultOf(name), std::string(name), repairs);
}

template <class T, std::size_t N>
void ConfineMember(std::array<T, N>& member, std::string_view name,
                   std::vector<std::string>& repairs) {
  const Domain* domain = DomainOf(name);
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
    {1, 37, "GameScene"},
    {999, 999, "GameScene"},
    {38, 42, "GameScene2"},
};

}  // namespace

std::string_view ResumeSceneOf(const SaveData& data) {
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

nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
  auto result = nlohmann::ordered_json::object();
  ForEachMember(
      data, [&](std::string_view name, const auto& member) { result[std::string(name)] = member; });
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
