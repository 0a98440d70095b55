#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace paw {

// The engine's log: one line per call. Goes to standard error unless a sink is installed
// (the tests install one to read what the game reported).
void Log(std::string_view line);

// Replaces the log sink; an empty function restores standard error. Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace paw
