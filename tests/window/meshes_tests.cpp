// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend/meshes.h"

namespace paw::window {
namespace {

struct MeshCase {
  const char* name;
  Vec3 lo;
  Vec3 hi;
  // The volume is that of the ideal curved shape, which the faceted mesh only approaches. The
  // capsule is a cylinder of radius 0.25 and height 0.5 plus one whole sphere from its two caps,
  // about 0.164. The torus is 2 x pi² x 0.35 x 0.15², where 0.35 + 0.15 gives the outer 0.5.
  float volume;  // 0 for the open quad
};

// Unit sizes, so that a scene sizes its objects by scale alone.
const MeshCase kMeshes[] = {
    {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
    {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, std::numbers::pi_v<float> / 6},
    {"cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, std::numbers::pi_v<float> / 4},
    {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, std::numbers::pi_v<float> / 12},
    {"capsule",
     {-0.25f, -0.5f, -0.25f},
     {0.25f, 0.5f, 0.25f},
     std::numbers::pi_v<float> * 0.0625f * 0.5f + 4.0f / 3 * std::numbers::pi_v<float> * 0.015625f},
    {"torus",
     {-0.5f, -0.15f, -0.5f},
     {0.5f, 0.15f, 0.5f},
     2 * std::numbers::pi_v<float>* std::numbers::pi_v<float> * 0.35f * 0.0225f},
    {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0},
};

TEST(Meshes, EveryPrimitiveHasItsUnitSizeAtEveryDetail) {
  for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
    SCOPED_TRACE("detail " + std::to_string(detail));
    for (const MeshCase& c : kMeshes) {
      const auto mesh = BuildMesh(c.name, detail);
      ASSERT_TRUE(mesh) << c.name;
      // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
      // would keep these values and fail the checks below.
      Vec3 lo(1e9f);
      Vec3 hi(-1e9f);
      for (const MeshVertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4) << c.name;
      }
      for (int k = 0; k < 3; ++k) {
        // The tolerance is the same at every detail, so even the coarsest level has to keep
        // vertices at the extremes of all three axes.
        EXPECT_NEAR(lo[k], c.lo[k], 1e-3) << c.name << " axis " << k;
        EXPECT_NEAR(hi[k], c.hi[k], 1e-3) << c.name << " axis " << k;
      }
    }
  }
}

// Outward winding: the signed volume of a closed shape is positive and close to its true
// volume, and every triangle faces the way its vertex normals say.
TEST(Meshes, TrianglesFaceOutwardsAtEveryDetail) {
  // Coarser shapes cut more off their curves.
  const double tolerance[kMeshDetailLevels] = {0.02, 0.06, 0.15};
  for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
    SCOPED_TRACE("detail " + std::to_string(detail));
    for (const MeshCase& c : kMeshes) {
      const MeshData mesh = *BuildMesh(c.name, detail);
      ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
      double volume = 0;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Fatal, since the lines below use these indices to read the vertices.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size()) << c.name;
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, d run counter-clockwise. Its dot
        // product with the summed normals must be strictly positive, so a triangle of zero area
        // fails as well as a flipped one.
        const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0)
            << c.name << " triangle " << i / 3;
        // Signed volume of the tetrahedron between the origin and the triangle; over a closed
        // surface the sum is the enclosed volume. For the unit box each face adds 1/3 x 1 x 0.5 =
        // 1/6, and six faces make 1. Reversed winding would turn the sum negative.
        volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
      }
      // The quad encloses nothing, so only its facing is checked.
      if (c.volume > 0) {
        EXPECT_NEAR(volume, c.volume, c.volume * tolerance[detail]) << c.name;
      }
    }
  }
}

// Far shapes are cheap: each level of a round shape has well under the triangles of the one
// before, and the level chosen only coarsens as a shape gets smaller on screen.
TEST(Meshes, CoarserLevelsHaveFewerTrianglesAndServeSmallerShapes) {
  for (const char* name : {"sphere", "capsule", "cylinder", "cone", "torus"}) {
    for (int detail = 1; detail < kMeshDetailLevels; ++detail) {
      // Cross-multiplied to stay in integers: each level must have less than two thirds of the
      // indices of the one before, for example under 600 after 900.
      EXPECT_LT(BuildMesh(name, detail)->indices.size() * 3,
                BuildMesh(name, detail - 1)->indices.size() * 2)
          << name << " detail " << detail;
    }
  }
  // A box has no curve to refine, so its levels are identical.
  EXPECT_EQ(BuildMesh("box", 2)->indices, BuildMesh("box", 0)->indices);
  int last = 0;
  // Shrinks the radius by a tenth per step, and the last one tried lies between 1 and about 1.11.
  // By then the coarsest level must have been reached, as the final check on `last` asks.
  for (float radius = 400; radius > 1; radius *= 0.9f) {
    const int detail = MeshDetailFor(radius);
    EXPECT_GE(detail, last) << radius;
    last = detail;
  }
  EXPECT_EQ(MeshDetailFor(1000), 0);
  EXPECT_EQ(last, kMeshDetailLevels - 1);
}

TEST(Meshes, ShapesRoundAboutYAreAsFineAsTheirGirthNeeds) {
  // The sphere goes by the largest of the three values, here the 2 along Y. The other shapes
  // ignore Y and take the larger of X and Z, so a long thin cylinder isn't given detail for its
  // length.
  const Vec3 tall(0.05f, 2, 0.04f);
  EXPECT_FLOAT_EQ(RoundRadius("sphere", tall), 2);
  for (const char* name : {"cylinder", "cone", "capsule", "torus"})
    EXPECT_FLOAT_EQ(RoundRadius(name, tall), 0.05f) << name;
  EXPECT_FLOAT_EQ(RoundRadius("torus", {0.5f, 0.15f, 0.6f}), 0.6f);
}

// One buffer holds them all: each range draws exactly the triangles of its own shape.
TEST(Meshes, TheSetDrawsEveryShapeAtEveryLevelAsItsOwnMesh) {
  const MeshSet set = BuildMeshSet();
  // The ranges follow the order of MeshNames(), and the loop uses one index for both.
  ASSERT_EQ(set.ranges.size(), MeshNames().size());
  for (size_t shape = 0; shape < set.ranges.size(); ++shape) {
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
      SCOPED_TRACE(MeshNames()[shape] + " at detail " + std::to_string(detail));
      const MeshData own = *BuildMesh(MeshNames()[shape], detail);
      const MeshSet::Range range = set.ranges[shape][detail];
      // Equal counts also keep own.indices[i] in bounds in the loop below.
      ASSERT_EQ(range.count, own.indices.size());
      const std::string& name = MeshNames()[shape];
      EXPECT_EQ(range.flatFaces, name == "box" || name == "quad");
      ASSERT_EQ(range.vertexCount, own.vertices.size());
      ASSERT_LE(range.firstVertex + range.vertexCount, set.mesh.vertices.size());
      ASSERT_LE(range.first + range.count, set.mesh.indices.size());
      for (uint32_t i = 0; i < range.count; ++i) {
        // Indices in the shared buffer are already absolute: firstVertex is included and must not
        // be added again when drawing. Each has to stay within its own shape's vertices.
        const uint32_t index = set.mesh.indices[range.first + i];
        ASSERT_GE(index, range.firstVertex);
        ASSERT_LT(index, range.firstVertex + range.vertexCount);
        // Compared exactly, without a tolerance, and corner by corner in index order, so a change
        // in triangle order or winding shows up too.
        EXPECT_EQ(set.mesh.vertices[index].position, own.vertices[own.indices[i]].position);
        EXPECT_EQ(set.mesh.vertices[index].normal, own.vertices[own.indices[i]].normal);
      }
    }
  }
}

TEST(Meshes, TheQuadFacesMinusZ) {
  const MeshData quad = *BuildMesh("quad");
  for (const MeshVertex& v : quad.vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(Meshes, AnUnknownNameIsNotAPrimitive) {
  EXPECT_FALSE(BuildMesh("teapot"));
  for (const std::string& name : MeshNames()) EXPECT_TRUE(BuildMesh(name)) << name;
}

}  // namespace
}  // namespace paw::window
