// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace paw::window {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

class Builder {
 public:
  uint32_t Vertex(Vec3 p, Vec3 n) {
    mesh_.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  // A triangle turned to face the way its vertex normals point.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, face) < 1e-14f) return;
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A grid of (rows + 1) x (columns + 1) vertices from a surface function of (u, v) in [0, 1].
  void Surface(int rows, int columns, const std::function<void(float, float, Vec3&, Vec3&)>& at) {
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int i = 0; i <= rows; ++i) {
      for (int j = 0; j <= columns; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(columns);
        const float v = static_cast<float>(i) / static_cast<float>(rows);
        Vec3 p;
        Vec3 n;
        at(u, v, p, n);
        Vertex(p, n);
      }
    }
    const auto index = [&](int i, int j) {
      return first + static_cast<uint32_t>(i * (columns + 1) + j);
    };
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j)
        Quad(index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j));
    }
  }
  // A flat disc at height y facing `up` (+1) or down (-1).
  void Disc(float y, float radius, float facing, int segments) {
    const uint32_t center = Vertex({0, y, 0}, {0, facing, 0});
    std::vector<uint32_t> rim;
    for (int j = 0; j <= segments; ++j) {
      const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
      rim.push_back(Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0}));
    }
    for (int j = 0; j < segments; ++j) Triangle(center, rim[j], rim[j + 1]);
  }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

MeshData Box() {
  Builder b;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    b.Quad(b.Vertex(c - u * 0.5f - v * 0.5f, n), b.Vertex(c + u * 0.5f - v * 0.5f, n),
           b.Vertex(c + u * 0.5f + v * 0.5f, n), b.Vertex(c - u * 0.5f + v * 0.5f, n));
  }
  return b.Take();
}

MeshData Quad() {
  Builder b;
  const Vec3 n(0, 0, -1);
  b.Quad(b.Vertex({-0.5f, -0.5f, 0}, n), b.Vertex({0.5f, -0.5f, 0}, n),
         b.Vertex({0.5f, 0.5f, 0}, n), b.Vertex({-0.5f, 0.5f, 0}, n));
  return b.Take();
}

// Segments around a round shape at each detail level: far and small shapes need few.
int Around(int detail) {
  static constexpr int kAround[kMeshDetailLevels] = {40, 24, 12};
  return kAround[std::clamp(detail, 0, kMeshDetailLevels - 1)];
}

// A sphere of `radius` cut at its equator, the halves moved `stretch` apart and joined by a
// tube (a capsule; a sphere when `stretch` is 0).
MeshData RoundBody(float radius, float stretch, int detail) {
  Builder b;
  const float half = std::numbers::pi_v<float> / 2;
  const int around = Around(detail);
  const int rings = std::max(3, around * 3 / 10);  // per half
  for (const float side : {-1.0f, 1.0f}) {
    b.Surface(rings, around, [&](float u, float v, Vec3& p, Vec3& n) {
      const float lat = side < 0 ? (v - 1) * half : v * half;
      const float lon = u * kTau;
      n = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      p = n * radius + Vec3(0, side * stretch, 0);
    });
  }
  if (stretch > 0) {
    b.Surface(1, around, [&](float u, float v, Vec3& p, Vec3& n) {
      const float lon = u * kTau;
      n = {std::cos(lon), 0, std::sin(lon)};
      p = n * radius + Vec3(0, (v - 0.5f) * 2 * stretch, 0);
    });
  }
  return b.Take();
}

// A sphere 1 across from the eight faces of an octahedron, each cut into k x k triangles
// with their corners spread evenly in angle: as smooth an outline as a ring of 4k segments
// around, with under half the triangles of one built from rings.
MeshData Sphere(int detail) {
  static constexpr int kPerQuarter[kMeshDetailLevels] = {10, 6, 3};
  const int k = kPerQuarter[std::clamp(detail, 0, kMeshDetailLevels - 1)];
  Builder b;
  for (int octant = 0; octant < 8; ++octant) {
    const Vec3 sign(octant & 1 ? -1 : 1, octant & 2 ? -1 : 1, octant & 4 ? -1 : 1);
    // The point of the face at (i, j) steps towards its y and z corners, as a unit vector.
    const auto at = [&](int i, int j) {
      const float quarter = std::numbers::pi_v<float> / 2;
      const auto weight = [&](int steps) {
        return std::sin(quarter * static_cast<float>(steps) / static_cast<float>(k));
      };
      const Vec3 n = glm::normalize(Vec3(weight(k - i - j), weight(i), weight(j)) * sign);
      return b.Vertex(n * 0.5f, n);
    };
    std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(k) + 1);
    for (int i = 0; i <= k; ++i) {
      for (int j = 0; i + j <= k; ++j) rows[static_cast<size_t>(i)].push_back(at(i, j));
    }
    for (int i = 0; i < k; ++i) {
      const auto& row = rows[static_cast<size_t>(i)];
      const auto& next = rows[static_cast<size_t>(i) + 1];
      for (size_t j = 0; j + 1 < row.size(); ++j) {
        b.Triangle(row[j], next[j], row[j + 1]);
        if (j + 1 < next.size()) b.Triangle(row[j + 1], next[j], next[j + 1]);
      }
    }
  }
  return b.Take();
}

MeshData Cylinder(int detail) {
  Builder b;
  const int around = Around(detail);
  b.Surface(1, around, [](float u, float v, Vec3& p, Vec3& n) {
    const float a = u * kTau;
    n = {std::cos(a), 0, std::sin(a)};
    p = {0.5f * n.x, v - 0.5f, 0.5f * n.z};
  });
  b.Disc(0.5f, 0.5f, 1, around);
  b.Disc(-0.5f, 0.5f, -1, around);
  return b.Take();
}

MeshData Cone(int detail) {
  Builder b;
  const int around = Around(detail);
  b.Surface(1, around, [](float u, float v, Vec3& p, Vec3& n) {
    const float a = u * kTau;
    n = {std::cos(a), 0.5f, std::sin(a)};
    const float r = 0.5f * (1 - v);
    p = {r * std::cos(a), v - 0.5f, r * std::sin(a)};
  });
  b.Disc(-0.5f, 0.5f, -1, around);
  return b.Take();
}

MeshData Torus(int detail) {
  Builder b;
  constexpr float kMajor = 0.35f;
  constexpr float kMinor = 0.15f;
  // Segments around the ring and around the tube: multiples of four reach the full size.
  static constexpr int kSegments[kMeshDetailLevels][2] = {{48, 20}, {28, 12}, {16, 8}};
  const auto& [around, tube] = kSegments[std::clamp(detail, 0, kMeshDetailLevels - 1)];
  b.Surface(tube, around, [](float u, float v, Vec3& p, Vec3& n) {
    const float ring = u * kTau;
    const float angle = v * kTau;
    const Vec3 out(std::cos(ring), 0, std::sin(ring));
    n = out * std::cos(angle) + Vec3(0, std::sin(angle), 0);
    p = out * kMajor + n * kMinor;
  });
  return b.Take();
}

}  // namespace

const std::vector<std::string>& MeshNames() {
  static const std::vector<std::string> names = {"box",  "cylinder", "sphere", "quad",
                                                 "cone", "capsule",  "torus"};
  return names;
}

std::optional<MeshData> BuildMesh(std::string_view name, int detail) {
  if (name == "box") return Box();
  if (name == "quad") return Quad();
  if (name == "sphere") return Sphere(detail);
  if (name == "capsule") return RoundBody(0.25f, 0.25f, detail);
  if (name == "cylinder") return Cylinder(detail);
  if (name == "cone") return Cone(detail);
  if (name == "torus") return Torus(detail);
  return std::nullopt;
}

MeshSet BuildMeshSet() {
  MeshSet set;
  for (const std::string& name : MeshNames()) {
    std::array<MeshSet::Range, kMeshDetailLevels>& ranges = set.ranges.emplace_back();
    size_t previousVertices = 0;
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
      const std::optional<MeshData> shape = BuildMesh(name, detail);
      if (detail > 0 && shape->vertices.size() == previousVertices) {
        ranges[detail] = ranges[detail - 1];  // a flat shape: the same at every level
        continue;
      }
      previousVertices = shape->vertices.size();
      const auto base = static_cast<uint32_t>(set.mesh.vertices.size());
      ranges[detail] = {static_cast<uint32_t>(set.mesh.indices.size()),
                        static_cast<uint32_t>(shape->indices.size()), base,
                        static_cast<uint32_t>(shape->vertices.size())};
      set.mesh.vertices.insert(set.mesh.vertices.end(), shape->vertices.begin(),
                               shape->vertices.end());
      for (const uint32_t index : shape->indices) set.mesh.indices.push_back(base + index);
      const auto& v = shape->vertices;
      const auto& i = shape->indices;
      ranges[detail].flatFaces = true;
      for (size_t t = 0; t + 2 < i.size(); t += 3) {
        if (v[i[t]].normal != v[i[t + 1]].normal || v[i[t]].normal != v[i[t + 2]].normal) {
          ranges[detail].flatFaces = false;
          break;
        }
      }
    }
  }
  return set;
}

float RoundRadius(std::string_view name, Vec3 halfExtents) {
  // Cylinders, cones, capsules and the torus are round about their y axis.
  const bool aboutY = name == "cylinder" || name == "cone" || name == "capsule" || name == "torus";
  return aboutY ? std::max(halfExtents.x, halfExtents.z)
                : std::max({halfExtents.x, halfExtents.y, halfExtents.z});
}

int MeshDetailFor(float radiusPixels) {
  // A chord of a circle of r pixels cut in n segments strays r (pi / n)^2 / 2 from it: the
  // coarser levels are taken while that stays under about half a pixel.
  if (radiusPixels < 18) return 2;
  if (radiusPixels < 70) return 1;
  return 0;
}

}  // namespace paw::window
