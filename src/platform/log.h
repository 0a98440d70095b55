// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace paw {

// The engine's log: one line per call. Goes to standard error unless a sink is installed
// (the tests install one to read what the game reported). A line longer than kMaxLogLine
// bytes is cut there, so no value can flood the log.
void Log(std::string_view line);

// A line of detail that comes with every touch or frame: dropped unless the log is verbose.
void LogDetail(std::string_view line);
void SetVerboseLog(bool verbose);
bool VerboseLog();

inline constexpr std::size_t kMaxLogLine = 1000;

// `value` in double quotes for a log line: at most `limit` bytes of it (cut at a character
// boundary, control characters shown as '?'), with its full length when it was cut.
std::string QuoteForLog(std::string_view value, std::size_t limit = 40);

// Replaces the log sink; an empty function restores standard error. Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace paw
