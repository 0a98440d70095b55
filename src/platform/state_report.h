// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace paw {

// What controllers tell the play driver about themselves; a field nobody sets is null.
struct StateReport {
  std::optional<std::string> cameraLocation;
  std::optional<std::string> rangeOfMotion;
  std::optional<std::string> selectItem;
  std::optional<std::string> currentZoomItem;
  std::optional<std::string> message;
  // The tap targets being pulsed for the player; null while none are.
  std::optional<std::vector<std::string>> tapPulse;
  // Shared, so that this header needs only the JSON library's declarations.
  std::shared_ptr<const nlohmann::ordered_json> save;
};

}  // namespace paw
