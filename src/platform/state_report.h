#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace paw {

// What controllers tell the play driver about themselves; a field nobody sets is null.
struct StateReport {
  std::optional<std::string> cameraLocation;
  std::optional<std::string> rangeOfMotion;
  std::optional<std::string> selectItem;
  std::optional<std::string> currentZoomItem;
  std::optional<std::string> message;
  std::optional<nlohmann::ordered_json> save;
};

}  // namespace paw
