#pragma once

// The primitive shapes a mesh renderer names, built in code at unit size so that objects are
// sized by their scale: "box" 1 x 1 x 1 centred; "sphere" 1 across; "cylinder" radius 0.5,
// height 1 along y; "cone" base radius 0.5 at y = -0.5, tip at y = 0.5; "capsule" 0.5 across
// and 1 tall; "torus" 1 across, 0.3 thick, around y; "quad" 1 x 1 in the xy plane facing -z.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace paw::window {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Triangles wound so that (b - a) x (c - a) points out of the shape.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

const std::vector<std::string>& MeshNames();

// Round shapes come in levels of detail: 0 is the finest, each further level has about half
// as many segments around. Flat shapes are the same at every level.
constexpr int kMeshDetailLevels = 3;
// The shape of that name; nullopt for a name that is not a primitive.
std::optional<MeshData> BuildMesh(std::string_view name, int detail = 0);
// The level that draws a shape `radiusPixels` across its half on screen without visible facets.
int MeshDetailFor(float radiusPixels);

}  // namespace paw::window
