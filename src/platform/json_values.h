// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading scene-data values into the members they fill, for the scene loader and the
// controllers' settings. Only the engine's own .cpp files include this (it brings in the
// whole JSON library).

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"

namespace paw::json_values {

using nlohmann::json;

// A number that fits T: integers must be whole and within T's range, floating values finite
// and within T's range. Anything else (another type, 1e300 for a float, 1e20 for an int)
// gives nothing.
template <class T>
std::optional<T> Number(const json& v) {
  if (!v.is_number()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      const auto i = v.get<int64_t>();
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
      return static_cast<T>(i);
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) ||
        d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return std::nullopt;
    return static_cast<T>(d);
  } else {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return std::nullopt;
    return static_cast<T>(d);
  }
}

// Reads `v` into `out`; false (out untouched) when the value has the wrong type or range.
inline bool Read(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
inline bool Read(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
template <class T>
requires std::is_arithmetic_v<T>
bool Read(const json& v, T& out) {
  const auto n = Number<T>(v);
  if (n) out = *n;
  return n.has_value();
}
template <int N>
bool Read(const json& v, glm::vec<N, float>& out) {
  if (!v.is_array() || v.size() != static_cast<size_t>(N)) return false;
  glm::vec<N, float> read{};
  for (int i = 0; i < N; ++i) {
    if (!Read(v[static_cast<size_t>(i)], read[i])) return false;
  }
  out = read;
  return true;
}
template <class T>
bool Read(const json& v, std::vector<T>& out) {
  if (!v.is_array()) return false;
  std::vector<T> read(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (!Read(v[i], read[i])) return false;
  }
  out = std::move(read);
  return true;
}
template <class T, size_t N>
bool Read(const json& v, std::array<T, N>& out) {
  if (!v.is_array() || v.size() != N) return false;
  std::array<T, N> read = out;
  for (size_t i = 0; i < N; ++i) {
    if (!Read(v[i], read[i])) return false;
  }
  out = read;
  return true;
}

}  // namespace paw::json_values
