// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The primitive shapes a mesh renderer names, built in code at unit size so that objects are
// sized by their scale: "box" 1 x 1 x 1 centred; "sphere" 1 across; "cylinder" radius 0.5,
// height 1 along y; "cone" base radius 0.5 at y = -0.5, tip at y = 0.5; "capsule" 0.5 across
// and 1 tall; "torus" 1 across, 0.3 thick, around y; "quad" 1 x 1 in the xy plane facing -z.

#include <array>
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
// Every primitive at every level of detail in one mesh: per shape a range of `mesh.indices`,
// whose indices count from the set's first vertex, and the range of vertices they use.
struct MeshSet {
  struct Range {
    uint32_t first = 0;  // in indices
    uint32_t count = 0;
    uint32_t firstVertex = 0;  // the vertices its indices use
    uint32_t vertexCount = 0;
    bool flatFaces = false;  // every triangle's corners share one normal
  };
  MeshData mesh;
  // By the shape's place in MeshNames(), then by detail; a flat shape's levels share one range.
  std::vector<std::array<Range, kMeshDetailLevels>> ranges;
};
MeshSet BuildMeshSet();
// The radius of the round outline a shape of these half-extents shows, which its level of
// detail must keep smooth: a long thin cylinder is round only across.
float RoundRadius(std::string_view name, Vec3 halfExtents);
// The level that draws a shape `radiusPixels` across its half on screen without visible facets.
int MeshDetailFor(float radiusPixels);

}  // namespace paw::window
