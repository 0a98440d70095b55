// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace paw {
namespace {
// Sends log lines to the installed sink, or to standard error without one, after shortening those
// over the limit. LogDetail reaches Log only while the verbose flag is set, and QuoteForLog cuts
// its value with the same helper as Log. The sink and the flag are function-local statics, made on
// first use.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}

// The length of the longest prefix of `text` of at most `limit` bytes that ends between two
// UTF-8 characters.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[end] is the first byte dropped; a continuation byte there means a split character. "aé"
  // with limit 2 is cut at 1.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}
}  // namespace

void Log(std::string_view line) {
  std::string cut;
  if (line.size() > kMaxLogLine) {
    cut = std::string(line.substr(0, CharacterBoundary(line, kMaxLogLine))) + "... (" +
          std::to_string(line.size()) + " bytes)";
    // `cut` sits outside this block because the view points into it until the line is written.
    line = cut;
  }
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::fprintf(stderr, "pawescape: %.*s\n", static_cast<int>(line.size()), line.data());
}

void LogDetail(std::string_view line) {
  if (Verbose()) Log(line);
}

void SetVerboseLog(bool verbose) { Verbose() = verbose; }
bool VerboseLog() { return Verbose(); }

std::string QuoteForLog(std::string_view value, std::size_t limit) {
  const std::size_t shown = CharacterBoundary(value, limit);
  std::string out = "\"";
  for (const char c : value.substr(0, shown)) {
    out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  out += '"';
  if (shown < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
  return out;
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

}  // namespace paw
