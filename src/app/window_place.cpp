/*
 * Saves the window's corner and size as four decimal strings in the preferences and reads them
 * back. Each half of a pair counts only with its partner, so a lone x or width is ignored, while a
 * bad size still leaves a good corner usable.
 */
#include "app/window_place.h"

#include <charconv>
#include <string>

namespace paw {
namespace {

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
// A remembered size smaller than this is taken for a damaged preference.
constexpr int kMinSide = 100;

std::optional<int> Whole(const Preferences& prefs, const char* key) {
  const std::string text = prefs.GetString(key);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole string must be one integer: "120" gives 120, while "120px" stops before the end and
  // gives nothing, as does a number too large for an int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

WindowPlace RecallWindowPlace(const Preferences& prefs) {
  WindowPlace place;
  const auto x = Whole(prefs, kX);
  const auto y = Whole(prefs, kY);
  if (x && y) place.corner = glm::ivec2{*x, *y};
  const auto width = Whole(prefs, kWidth);
  const auto height = Whole(prefs, kHeight);
  if (width && height && *width >= kMinSide && *height >= kMinSide) place.size = glm::ivec2{*width, *height};
  return place;
}

void RememberWindowPlace(Preferences& prefs, glm::ivec2 corner, glm::ivec2 size) {
  prefs.SetString(kX, std::to_string(corner.x));
  prefs.SetString(kY, std::to_string(corner.y));
  prefs.SetString(kWidth, std::to_string(size.x));
  prefs.SetString(kHeight, std::to_string(size.y));
}

}  // namespace paw
