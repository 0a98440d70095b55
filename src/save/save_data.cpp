/*
 * Turns a SaveData record into JSON text and back through the member list of ForEachMember, so
 * both directions agree on names. Writing picks an AppendValue overload by member type; reading
 * looks each name up in the parsed object and hands the value to ReadMember, which notes a repair
 * when it does not fit. The result starts from the defaults, so whatever is not read keeps them.
 * RepairResumeScene then works on the outcome of ParseSaveData and may derive the scene from the
 * chapter.
 */
#include "save/save_data.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/log.h"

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

void AppendValue(std::string& out, bool value) {
  out += value ? "true" : "false";
}

void AppendValue(std::string& out, int value) {
  // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, hence the
  // append by range.
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

void AppendValue(std::string& out, const std::string& value) {
  AppendQuoted(out, value);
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

// The pointer only selects the overload by member type; it is not read.
constexpr const char* KindName(const bool*) {
  return "a boolean";
}
constexpr const char* KindName(const int*) {
  return "a 32-bit integer";
}
constexpr const char* KindName(const std::string*) {
  return "a string";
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

nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
  // ordered_json keeps insertion order; plain json would sort the members by name.
  auto result = nlohmann::ordered_json::object();
  ForEachMember(
      data, [&](std::string_view name, const auto& member) { result[std::string(name)] = member; });
  return result;
}

SaveParse ParseSaveData(std::string_view text) {
  SaveParse result;
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text comes back as a discarded value, which is no object
  // either, so valid stays false and data keeps its defaults.
  if (!root.is_object()) return result;
  result.valid = true;
  ForEachMember(result.data, [&](std::string_view name, auto& member) {
    const auto it = root.find(name);
    if (it == root.end()) {
      result.repairs.push_back(std::string(name) + ": missing, default kept");
      return;
    }
    ReadMember(*it, member, name, result.repairs);
  });
  return result;
}

void RepairResumeScene(SaveParse& parsed) {
  // A scene that does not exist would send every start back to the title.
  std::string& scene = parsed.data.gameSceneName;
  if (scene.empty() || std::find(kResumeScenes.begin(), kResumeScenes.end(), scene) != kResumeScenes.end()) {
    return;
  }
  const std::string_view resume = ResumeSceneOf(parsed.data);
  // The note has to come before the assignment, because scene refers into the record and the note
  // quotes the old name.
  parsed.repairs.push_back("gameSceneName: no scene " + QuoteForLog(scene) + ", resuming at " +
                           std::string(resume));
  scene = resume;
}

}  // namespace paw
