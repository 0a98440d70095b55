// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "frontend/markup.h"
#include "frontend/sprite_cache.h"
#include "platform/log.h"
#include "platform/parallel.h"
#include "platform/view.h"

namespace paw::window {
namespace {

// One warm key light, a sky-and-floor ambient and a soft rim; each material shapes these.
// Built once per material and kind of surface (MATERIAL and FLAT are defined before this
// text): a software rasteriser runs every branch of a shader for every pixel, so a material's
// branch must not cost the others. On a flat face (FLAT 1) the light from the sky, the floor
// and the key is the same everywhere, so it is worked out at the corners instead.
constexpr const char* kMeshLight = R"(
const vec3 kSky = vec3(0.78, 0.74, 0.70);
const vec3 kFloorLight = vec3(0.52, 0.44, 0.38);
const vec3 kKey = vec3(1.0, 0.92, 0.80) * 0.85;
const vec3 kToKey = vec3(-0.42, 0.82, -0.38) * inversesqrt(0.42 * 0.42 + 0.82 * 0.82 + 0.38 * 0.38);
#if MATERIAL == 3
const float kWrap = 0.45;  // cloth: light wraps round
#else
const float kWrap = 0.15;
#endif
float Diffuse(vec3 n) { return max((dot(n, kToKey) + kWrap) / (1.0 + kWrap), 0.0); }
vec3 Ambient(vec3 n) { return mix(kFloorLight, kSky, n.y * 0.5 + 0.5); }
)";

// Each vertex comes already in the world, with what its object gives it: a software GL pays
// far more for each object drawn on its own (or as an instance) than for its vertices.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aLocal;  // in the object, times its scale: where patterns lie
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aScale;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec3 vScale;
#if FLAT
flat out vec3 vNormal;  // normalised
flat out vec3 vLight;   // the sky's, the floor's and the key's
#else
out vec3 vNormal;
#endif
void main() {
  vWorld = aPosition;
  vLocal = aLocal;
  vColor = aColor;
  vScale = aScale;
#if FLAT
  vNormal = normalize(aNormal);
  vLight = Ambient(vNormal) + kKey * Diffuse(vNormal);
#else
  vNormal = aNormal;
#endif
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec3 vScale;
#if FLAT
flat in vec3 vNormal;
flat in vec3 vLight;
#else
in vec3 vNormal;
#endif
uniform vec3 uEye;
out vec4 fragColor;

// Integer hashes of lattice points: software rasterisers evaluate sin() slowly, and noise
// runs on most of the screen. The eight corners of a cell share their products.
const uvec3 kPrimes = uvec3(73856093u, 19349663u, 83492791u);
vec4 Mix4(uvec4 h) {
  h ^= h >> 13u;
  h *= 1274126177u;
  h ^= h >> 16u;
  return vec4(h & 0xffffu) * (1.0 / 65535.0);
}
float Hash(vec3 p) {
  uvec3 a = uvec3(ivec3(floor(p)) + 4096) * kPrimes;
  return Mix4(uvec4(a.x ^ a.y ^ a.z)).x;
}
#if NOISE_TEXTURE
// The same lattice's values, repeating every kNoiseCells cells, read by one filtered fetch:
// eased coordinates within a cell make the hardware's linear blend the eased one.
uniform mediump sampler3D uNoise;
float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return texture(uNoise, (i + f + 0.5) * NOISE_SCALE).r;
}
#else
float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  uvec3 a = uvec3(ivec3(i) + 4096) * kPrimes;
  uvec3 b = a + kPrimes;
  uvec4 xy = uvec4(a.x ^ a.y, b.x ^ a.y, a.x ^ b.y, b.x ^ b.y);
  vec4 near = Mix4(xy ^ a.z);  // (x, y) corners of the z = 0 face
  vec4 far = Mix4(xy ^ b.z);
  vec4 z = mix(near, far, f.z);
  vec2 y = mix(z.xy, z.zw, f.y);
  return mix(y.x, y.y, f.x);
}
#endif

// The highlight's sharpness per material, by squaring: pow() is slow on software rasterisers.
float Power(float x) {
  float x2 = x * x;
  float x4 = x2 * x2;
  float x8 = x4 * x4;
  float x16 = x8 * x8;
#if MATERIAL == 2
  return x16 * x16 * x16 * x8 * x4;  // 60
#elif MATERIAL == 5
  return x16 * x16 * x16 * x16 * x16;  // 80
#else
  return x16 * x8;  // 24
#endif
}

void main() {
  vec3 base = vColor.rgb;
  float alpha = vColor.a;
#if MATERIAL == 6
  fragColor = vec4(base * alpha, alpha);
#else
#if FLAT
  vec3 n = vNormal;  // meshes are drawn with their back faces culled
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  vec3 v = normalize(uEye - vWorld);
  vec3 p = vLocal;

  float specular = 0.12;
  float rim = 0.18;
#if MATERIAL == 1  // wood: grain along the longest side, planks on big boards
  vec3 s = vScale;
  vec3 q = s.x >= s.y && s.x >= s.z ? p.xyz : (s.y >= s.z ? p.yxz : p.zxy);
  vec3 sq = s.x >= s.y && s.x >= s.z ? s.xyz : (s.y >= s.z ? s.yxz : s.zxy);
  if (sq.z > sq.y) q = q.xzy;
  float ring = (q.y + q.z) * 9.0 + 1.4 * Noise(vec3(q.x * 0.7, q.y * 2.0, q.z * 2.0));
  float fine = clamp(1.0 - fwidth(ring) * 1.5, 0.0, 1.0);
  // The rings' light and dark: sin(2 pi ring) by two parabolas (sin() is slow in software),
  // within a level of 8-bit colour at this depth.
  float a = 2.0 * fract(ring) - 1.0;
  base *= 1.0 - 0.09 * (0.5 - 2.0 * a * (1.0 - abs(a))) * fine;
  if (max(sq.x, sq.y) > 2.0) {
    float plank = q.y / 0.24;
    float seamWidth = fwidth(plank);
    float seam = smoothstep(1.0 - 0.06 - seamWidth, 1.0, abs(fract(plank) - 0.5) * 2.0);
    base *= (0.93 + 0.12 * Hash(vec3(floor(plank), 7.0, 3.0))) * (1.0 - 0.3 * seam * clamp(1.0 - seamWidth, 0.0, 1.0));
  }
  specular = 0.06;
#elif MATERIAL == 2  // metal: sharp highlights, the room mirrored in it
  specular = 0.7;
  rim = 0.25;
#elif MATERIAL == 3  // cloth: light wraps round, a velvet sheen at the edges
  specular = 0.0;
  rim = 0.35;
  base *= 0.94 + 0.06 * Noise(p * 40.0);
#elif MATERIAL == 4  // stone: speckled, matte
  base *= 0.82 + 0.22 * Noise(p * 7.0) + 0.08 * Noise(p * 31.0);
  specular = 0.03;
#elif MATERIAL == 5  // glass: see-through, brighter at grazing angles
  specular = 0.9;
#endif

#if FLAT
  vec3 color = base * vLight;
#else
  float diffuse = Diffuse(n);
  vec3 ambient = Ambient(n);
  vec3 color = base * (ambient + kKey * diffuse);
#if MATERIAL == 2
  vec3 r = reflect(-v, n);
  color = base * (0.35 * ambient + 0.55 * kKey * diffuse) + base * mix(kFloorLight, kSky * 1.3, r.y * 0.5 + 0.5) * 0.45;
#endif
#endif
#if MATERIAL == 3
  float highlight = 0.0;
#else
  float highlight = Power(max(dot(n, normalize(kToKey + v)), 0.0)) * specular;
#endif
  float facing = 1.0 - max(dot(n, v), 0.0);
  float edge = facing * facing * facing;
  color += kKey * highlight + kSky * edge * rim;
#if MATERIAL == 5
  alpha = clamp(alpha * 0.35 + edge * 0.5 + highlight, 0.0, 1.0);
#endif
  // A soft shoulder, so that light surfaces under the key light do not clip to white: 0.2 of
  // 1 - exp(-t), with exp(t) by its first terms (within a level of 8-bit colour; exp() is
  // slow on software rasterisers).
  vec3 t = max(color - 0.8, 0.0) * 5.0;
  vec3 grow = 1.0 + t * (1.0 + t * (0.5 + t * (1.0 / 6.0 + t * (1.0 / 24.0))));
  color = min(color, 0.8) + 0.2 * (1.0 - 1.0 / grow);
  fragColor = vec4(color * alpha, alpha);
#endif
}
)";

constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The id pass: each object's number as a colour, exact through an 8-bit target.
constexpr const char* kIdMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kIdMeshFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0); }
)";

// A picture covers where it is at least `uCover` opaque; the id rides in the colour, the
// element's own opacity in alpha.
constexpr const char* kIdQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCover;
out vec4 fragColor;
void main() {
  if (texture(uTexture, vUv).a * vColor.a < uCover) discard;
  fragColor = vec4(vColor.rgb, 1.0);
}
)";

// The least opacity at which a world sprite hides what is behind it, and an interface
// picture covers the room: anything the interface draws counts.
constexpr float kSpriteCover = 0.5f;
constexpr float kInterfaceCover = 0.05f;

Color IdColor(uint32_t id, float alpha = 1) {
  return {static_cast<float>(id & 0xffu) / 255.0f, static_cast<float>((id >> 8) & 0xffu) / 255.0f,
          static_cast<float>((id >> 16) & 0xffu) / 255.0f, alpha};
}

// In the browser (SwiftShader) the noise's hashes were most of room 1's frame, and a texture
// fetch costs far less there; on the desktop's llvmpipe it is the other way round.
#ifdef __EMSCRIPTEN__
constexpr bool kNoiseTexture = true;
#else
constexpr bool kNoiseTexture = false;
#endif
constexpr int kNoiseCells = 32;

// The lattice values of the shaders' Hash() for the cells [0, kNoiseCells)^3, as bytes.
std::vector<uint8_t> NoiseLattice() {
  constexpr uint32_t n = kNoiseCells;
  std::vector<uint8_t> values(n * n * n);
  for (uint32_t z = 0; z < n; ++z) {
    for (uint32_t y = 0; y < n; ++y) {
      for (uint32_t x = 0; x < n; ++x) {
        uint32_t h =
            ((x + 4096u) * 73856093u) ^ ((y + 4096u) * 19349663u) ^ ((z + 4096u) * 83492791u);
        h ^= h >> 13u;
        h *= 1274126177u;
        h ^= h >> 16u;
        values[(z * n + y) * n + x] = static_cast<uint8_t>((h & 0xffffu) >> 8);
      }
    }
  }
  return values;
}

const Color kBars{0.17f, 0.12f, 0.10f, 1};

// Metal mirrors the room by the normal and unlit has no light: the rest light a flat face
// alike all over.
bool HasFlatVariant(int material) { return material != 2 && material != 6; }

int MaterialIndex(const std::string& material) {
  static const std::pair<const char*, int> kMaterials[] = {
      {"", 0}, {"wood", 1}, {"metal", 2}, {"cloth", 3}, {"stone", 4}, {"glass", 5}, {"unlit", 6}};
  for (const auto& [name, index] : kMaterials) {
    if (material == name) return index;
  }
  return -1;
}

Color Premultiplied(Color c) { return {Vec3(c) * c.w, c.w}; }

const char* ParticleSprite(const std::string& style) {
  if (style == "sparkle") return "sparkle";
  if (style == "bubbles") return "bubble";
  return "soft_dot";
}

}  // namespace

// One vertex of a mesh as this frame draws it.
struct Renderer::WorldVertex {
  Vec3 position;  // in the world
  Vec3 normal;    // in the world, not normalised
  Vec3 local;     // in the object, times its scale
  Color color;
  Vec3 scale;
};

// A range of this camera's triangles, of one material.
struct Renderer::MeshDraw {
  int material = 0;
  bool flat = false;  // every face flat: drawn by the material's flat variant
  GLsizei first = 0;  // in indices
  GLsizei count = 0;
  bool SameProgram(const MeshDraw& other) const {
    return material == other.material && flat == other.flat;
  }
};

// A camera's triangles as handed to GL, kept while what they are made from stands still: most
// of a room does not move from one frame to the next.
struct Renderer::PlacedMeshes {
  uint64_t key = 0;               // 0: not to be found again
  long frame = 0;                 // last drawn
  std::vector<MeshDraw> draws;    // the opaque ones
  std::vector<MeshDraw> singles;  // one per see-through drawable, in their order
  GLuint vertices = 0;
  GLuint indices = 0;
  HeldTextures held;  // objects and bytes
};

// A drawable as one camera sees it: how far in front, and how finely its shape is built.
struct Renderer::Seen {
  float depth = 0;
  const Drawable* drawable = nullptr;
  int detail = 0;
  float radius = 0;  // the largest half-extent
};

struct Renderer::Drawable {
  enum Kind { Mesh, Sprite, Particles };
  const GameObject* object = nullptr;
  Kind kind = Mesh;
  Mat4 world{1.0f};
  bool transparent = false;
};

uint32_t Renderer::DrawableId(const Drawable& d) const {
  return static_cast<uint32_t>(&d - gathered_.drawables.data()) + 1;
}

Renderer::Renderer(const RendererOptions& options) : options_(options) {
  for (int material = 0; material < kMaterialCount; ++material) {
    for (const bool flat : {false, true}) {
      MeshProgram& mesh = meshPrograms_[material][flat];
      if (flat && !HasFlatVariant(material)) {
        mesh = meshPrograms_[material][false];
        continue;
      }
      const std::string prelude =
          "#version 330 core\n#define MATERIAL " + std::to_string(material) + "\n#define FLAT " +
          (flat ? "1" : "0") + "\n#define NOISE_TEXTURE " + (kNoiseTexture ? "1" : "0") +
          "\n#define NOISE_SCALE " + std::to_string(1.0 / kNoiseCells) + "\n" + kMeshLight;
      mesh.program =
          BuildProgram((prelude + kMeshVertex).c_str(), (prelude + kMeshFragment).c_str(), &error_);
      if (!mesh.program) return;
      const auto loc = [&](const char* name) { return glGetUniformLocation(mesh.program, name); };
      mesh.viewProj = loc("uViewProj");
      mesh.eye = loc("uEye");
      if (kNoiseTexture) {
        glUseProgram(mesh.program);
        glUniform1i(loc("uNoise"), 1);
        glUseProgram(0);
      }
    }
  }
  meshSet_ = BuildMeshSet();
  glGenVertexArrays(1, &meshVao_);
  glBindVertexArray(meshVao_);
  for (GLuint attribute = 0; attribute <= 4; ++attribute) glEnableVertexAttribArray(attribute);
  glBindVertexArray(0);

  quadProgram_ = BuildProgram(kQuadVertex, kQuadFragment, &error_);
  if (!quadProgram_) return;
  quadTransform_ = glGetUniformLocation(quadProgram_, "uTransform");
  quadTexture_ = glGetUniformLocation(quadProgram_, "uTexture");

  idMeshProgram_.program = BuildProgram(kIdMeshVertex, kIdMeshFragment, &error_);
  if (!idMeshProgram_.program) return;
  idMeshProgram_.viewProj = glGetUniformLocation(idMeshProgram_.program, "uViewProj");
  idQuadProgram_ = BuildProgram(kQuadVertex, kIdQuadFragment, &error_);
  if (!idQuadProgram_) return;
  idQuadTransform_ = glGetUniformLocation(idQuadProgram_, "uTransform");
  idQuadTexture_ = glGetUniformLocation(idQuadProgram_, "uTexture");
  idQuadCover_ = glGetUniformLocation(idQuadProgram_, "uCover");

  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  for (GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  glBindVertexArray(0);

  if (kNoiseTexture) {
    const std::vector<uint8_t> lattice = NoiseLattice();
    glGenTextures(1, &noise_);
    glBindTexture(GL_TEXTURE_3D, noise_);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_R8, kNoiseCells, kNoiseCells, kNoiseCells, 0, GL_RED,
                 GL_UNSIGNED_BYTE, lattice.data());
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glTexParameteri(GL_TEXTURE_3D, wrap, GL_REPEAT);
    glBindTexture(GL_TEXTURE_3D, 0);
  }

  Raster white(1, 1);
  white.At(0, 0) = Color(1);
  white_ = UploadTexture(white, false);

  text_ = std::make_unique<TextRenderer>(FindFonts(options_.fontFile));
  if (!text_->ok()) {
    Log("no font found: only plain English letters are drawn; reinstall the game (its font is "
        "missing), install fonts-noto-cjk or pass --font FILE");
  } else if (!text_->WritesJapanese()) {
    Log("no font for Japanese found: Japanese text is not drawn; install fonts-noto-cjk");
  }
  WordPainter words;
  if (text_->ok()) {
    words = [this](const std::string& text, int px, int outline) {
      return text_->Words(text, px, outline);
    };
  }
  LoadSprites(words);
  ok_ = true;
}

Renderer::~Renderer() {
  // A launch that painted its pictures leaves them cached for the next, however soon it quits.
  if (sprites_ && !options_.spriteCache.empty()) sprites_->WaitForPainters();
  sprites_.reset();
  DeleteOffscreenTarget(worldTarget_);
  DeleteOffscreenTarget(kept_);
  for (const auto& p : placed_) {
    for (const GLuint buffer : {p->vertices, p->indices}) {
      if (buffer) glDeleteBuffers(1, &buffer);
    }
  }
  for (auto& [key, text] : textCache_) DeleteTexture(text.texture);
  if (noise_) glDeleteTextures(1, &noise_);
  if (meshVao_) glDeleteVertexArrays(1, &meshVao_);
  DeleteTexture(white_);
  for (auto& pools : streamBuffers_) {
    for (std::vector<GLuint>& buffers : pools) {
      if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    }
  }
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  for (const auto& [smooth, flat] : meshPrograms_) {
    if (flat.program && flat.program != smooth.program) glDeleteProgram(flat.program);
    if (smooth.program) glDeleteProgram(smooth.program);
  }
  if (quadProgram_) glDeleteProgram(quadProgram_);
  if (idQuadProgram_) glDeleteProgram(idQuadProgram_);
  if (idMeshProgram_.program) glDeleteProgram(idMeshProgram_.program);
}

void Renderer::LoadSprites(const WordPainter& words) {
  SpriteStore::Gpu gpu;
  gpu.upload = [](const PaintedSprite& p, bool mipmaps) {
    return UploadTexture(p.width, p.height, p.rgba, mipmaps);
  };
  gpu.release = [](Texture& t) { DeleteTexture(t); };
  const auto paint = [](const std::string& name, const WordPainter& w) {
    std::optional<PaintedSprite> out;
    if (const std::optional<Sprite> sprite = PaintSprite(name, w)) {
      out = PaintedSprite{name, sprite->image.width(), sprite->image.height(), sprite->border,
                          sprite->image.ToRgba8()};
    }
    return out;
  };
  sprites_ = std::make_unique<SpriteStore>(
      std::move(gpu), [paint, words](const std::string& name) { return paint(name, words); });
  // Without a cache, each picture is painted when first drawn, so the title's first frame
  // waits only for its own; the rest are painted on the painter threads from the second frame
  // on. The lettered logo is painted on this thread, where the font lives.
  const std::string font =
      text_->ok() ? text_->face().file + '#' + std::to_string(text_->face().index) : "";
  sprites_->LoadLazily(
      options_.spriteCache, SpriteCacheKey(font), SpriteNames(),
      [paint, words](const std::string& name, bool onCaller) {
        return paint(name, onCaller ? words : WordPainter{});
      },
      [](const std::string& name) { return name == "title_logo"; });
}

const SpriteTexture& Renderer::SpriteNamed(const std::string& name) { return SpriteAt(name, 0); }

const SpriteTexture& Renderer::SpriteNamed(const std::string& name, Vec2 size, float pixelScale) {
  // Window pixels per texel: nine-slice corners keep their texels per unit, a plain picture
  // stretches to its rect.
  float scale = pixelScale;
  if (const SpriteTexture* p = sprites_->Painted(name); p && p->border == glm::vec4(0)) {
    scale = std::min(size.x * pixelScale / static_cast<float>(p->texture.width),
                     size.y * pixelScale / static_cast<float>(p->texture.height));
  }
  return SpriteAt(name, scale);
}

const SpriteTexture& Renderer::SpriteAt(const std::string& name, float texelScale) {
  if (const SpriteTexture* s = sprites_->Use(name, texelScale, frame_)) return *s;
  if (!sprites_->Knows(name) && reported_.insert("sprite:" + name).second) {
    Log("unknown sprite \"" + name + "\": drawn as a rounded rectangle");
  }
  if (const SpriteTexture* s = sprites_->Use("rounded_rect", texelScale, frame_)) return *s;
  blankSprite_.texture = white_;
  return blankSprite_;
}

void Renderer::SceneChanged() {
  keptKey_ = 0;  // a new scene's objects may stand where the last one's did
  sceneFrame_ = frame_ + 1;
  sprites_->SceneChanged(sceneFrame_);
}

bool Renderer::TakeSceneSettled() { return std::exchange(sceneSettled_, false); }

RendererMemory Renderer::Memory() const {
  RendererMemory memory;
  memory.sprites = sprites_->Held();
  for (const auto& [key, text] : textCache_) {
    if (!text.texture.id) continue;
    ++memory.texts.count;
    memory.texts.bytes += TextureBytes(text.texture.width, text.texture.height, false);
  }
  memory.meshes = meshesStreamed_;
  return memory;
}

void Renderer::PrepareSprites() {
  if (!sprites_->StillPainting()) return;
  std::vector<std::string> names;
  const auto walk = [&names](const GameObject& o, const auto& self) -> void {
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.image && o.image->enabled && !o.image->sprite.empty()) names.push_back(o.image->sprite);
    for (const auto& child : o.children()) self(*child, self);
  };
  for (const GameObject* canvas : gathered_.canvases) walk(*canvas, walk);
  for (const Drawable& d : gathered_.drawables) {
    if (d.kind == Drawable::Sprite && !d.object->sprite->sprite.empty()) {
      names.push_back(d.object->sprite->sprite);
    } else if (d.kind == Drawable::Particles) {
      names.push_back(ParticleSprite(d.object->particles->style));
    }
  }
  names.push_back("rounded_rect");  // what an unknown picture is drawn as
  sprites_->Prepare(names);
}

void Renderer::SetWorldScale(float scale) { worldScale_ = std::clamp(scale, 0.25f, 1.0f); }

void Renderer::Draw(World& world, const Letterbox& box, float dt) {
  ++frame_;
  particles_.Step(world, dt);
  streamUsed_[0] = streamUsed_[1] = 0;
  meshesStreamed_ = {};
  program_ = 0;  // whoever drew before may have changed it
  // Triangles of a camera not drawn for a moment go (a kept picture's are drawn again rarely).
  std::erase_if(placed_, [this](const std::unique_ptr<PlacedMeshes>& p) {
    if (frame_ - p->frame <= 2) return false;
    for (const GLuint buffer : {p->vertices, p->indices}) {
      if (buffer) glDeleteBuffers(1, &buffer);
    }
    return true;
  });

  Gathered& seen = gathered_;
  seen.cameras.clear();
  seen.drawables.clear();
  seen.canvases.clear();
  // The first frame has been handed on: the painters may take the cores now.
  if (frame_ == 2) sprites_->PaintRest();
  for (GameObject* root : world.Roots()) Gather(*root, Mat4(1.0f), false, seen);
  std::stable_sort(
      seen.cameras.begin(), seen.cameras.end(),
      [](const GameObject* a, const GameObject* b) { return a->camera->depth < b->camera->depth; });
  PrepareSprites();

  GLint window = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  const glm::ivec2 view =
      glm::max(glm::ivec2(glm::round(Vec2(box.size) * worldScale_)), glm::ivec2(1));
  const bool ownTarget = view != box.size;
  // One clear of the whole target, in the first camera's colour when the canvas fills it: a
  // software rasteriser pays for every clear, and most for one that spares the stencil. The
  // 3D view drawn elsewhere covers the canvas, so only the bars need it then.
  const bool fills = box.origin == glm::ivec2(0) && box.size == box.drawable;
  const Camera* first = seen.cameras.empty() ? nullptr : &*seen.cameras.front()->camera;
  const bool firstColours = first && first->clearColor;
  Color background = kBars;
  if (fills && firstColours) background = Color(Vec3(first->background), 1);
  if (fills && !first) background = Color(0, 0, 0, 1);
  glDisable(GL_SCISSOR_TEST);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (ownTarget) {
    if (worldTarget_.width != view.x || worldTarget_.height != view.y) {
      DeleteOffscreenTarget(worldTarget_);
      worldTarget_ = CreateOffscreenTarget(view.x, view.y, true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, worldTarget_.framebuffer);
    // Cleared in the first camera's colour, or as the bars are where it clears none.
    const Color c =
        !first ? Color(0, 0, 0, 1) : (firstColours ? Color(Vec3(first->background), 1) : kBars);
    glViewport(0, 0, view.x, view.y);
    glClearColor(c.x, c.y, c.z, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawCameras(view, true);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (!fills) {
      glViewport(0, 0, box.drawable.x, box.drawable.y);
      glClearColor(kBars.x, kBars.y, kBars.z, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(box.origin.x, box.origin.y, box.size.x, box.size.y);
    Present(worldTarget_);
  } else {
    // A kept picture covers the whole canvas, and the overlay clears the depth it uses.
    const bool covered = fills && KeepingOverlay() < seen.cameras.size();
    glViewport(0, 0, box.drawable.x, box.drawable.y);
    glClearColor(background.x, background.y, background.z, 1);
    glDepthMask(GL_TRUE);
    if (!covered) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(box.origin.x, box.origin.y, box.size.x, box.size.y);
    glScissor(box.origin.x, box.origin.y, box.size.x, box.size.y);
    glEnable(GL_SCISSOR_TEST);
    if (!first && !fills) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawCameras(box.size, fills || !firstColours);
  }
  glViewport(box.origin.x, box.origin.y, box.size.x, box.size.y);
  glScissor(box.origin.x, box.origin.y, box.size.x, box.size.y);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  DrawInterface(seen.canvases, box);
  glDisable(GL_SCISSOR_TEST);
  EvictText();
}

void Renderer::DrawCameras(glm::ivec2 size, bool cleared) {
  const std::vector<const GameObject*>& cameras = gathered_.cameras;
  const std::vector<Drawable>& drawables = gathered_.drawables;
  // Under an overlay that keeps what lies below it, that is one picture, drawn once.
  const size_t overlay = KeepingOverlay();
  size_t from = 0;
  if (overlay < cameras.size()) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const OffscreenTarget& kept = KeptPicture(overlay, size);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    Present(kept);
    const GameObject& o = *cameras[overlay];
    DrawCamera(o, drawables, false, ~o.camera->keptMask);
    from = overlay + 1;
  }
  for (size_t i = from; i < cameras.size(); ++i) {
    DrawCamera(*cameras[i], drawables, i == 0 && cleared);
  }
}

size_t Renderer::KeepingOverlay() const {
  // Only while something is shown on its kept layers (the veil is up): a room seen plainly is
  // drawn straight to the screen, as it changes with every step of the camera.
  const std::vector<const GameObject*>& cameras = gathered_.cameras;
  for (size_t i = cameras.size(); i-- > 1;) {
    const Camera& c = *cameras[i]->camera;
    const uint32_t kept = c.cullingMask & c.keptMask;
    if (!kept) continue;
    for (const Drawable& d : gathered_.drawables) {
      if ((kept >> (d.object->layer & 31)) & 1u) return i;
    }
  }
  return cameras.size();
}

uint64_t Renderer::KeptKey(size_t overlay, glm::ivec2 size) const {
  // Everything the kept picture is drawn from: the cameras' poses and settings, and each
  // object they see where and as it is drawn. Particles are not followed: the picture holds
  // them still.
  uint64_t h = 0xCBF29CE484222325ull;
  const auto add = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
      h ^= p[i];
      h *= 0x100000001B3ull;
    }
  };
  // An object by its identity (its address), not by its bytes.
  const auto addObject = [&add](const void* object) { add(&object, sizeof object); };
  add(&size, sizeof size);
  for (size_t i = 0; i <= overlay; ++i) {
    const GameObject& o = *gathered_.cameras[i];
    const Camera& c = *o.camera;
    const uint32_t mask = i == overlay ? c.cullingMask & c.keptMask : c.cullingMask;
    const Vec3 eye = o.WorldPosition();
    const Quat turn = o.WorldRotation();
    addObject(&o);
    add(&eye, sizeof eye);
    add(&turn, sizeof turn);
    add(&c.fieldOfView, sizeof c.fieldOfView);
    add(&c.nearClip, sizeof c.nearClip);
    add(&c.farClip, sizeof c.farClip);
    add(&c.background, sizeof c.background);
    add(&mask, sizeof mask);
    for (const Drawable& d : gathered_.drawables) {
      if (((mask >> (d.object->layer & 31)) & 1u) == 0) continue;
      addObject(d.object);
      add(&d.world, sizeof d.world);
      if (d.kind == Drawable::Mesh) {
        const MeshRenderer& m = *d.object->mesh;
        add(&m.color, sizeof m.color);
        add(m.mesh.data(), m.mesh.size());
        add(m.material.data(), m.material.size());
      } else if (d.kind == Drawable::Sprite) {
        const SpriteRenderer& sprite = *d.object->sprite;
        add(&sprite.color, sizeof sprite.color);
        add(&sprite.size, sizeof sprite.size);
        add(sprite.sprite.data(), sprite.sprite.size());
      }
    }
  }
  return h;
}

const OffscreenTarget& Renderer::KeptPicture(size_t overlay, glm::ivec2 size) {
  const uint64_t key = KeptKey(overlay, size);
  if (kept_.framebuffer && key == keptKey_) return kept_;
  if (kept_.width != size.x || kept_.height != size.y) {
    DeleteOffscreenTarget(kept_);
    kept_ = CreateOffscreenTarget(size.x, size.y, true);
  }
  keptKey_ = key;
  glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  const Camera& first = *gathered_.cameras.front()->camera;
  const Color c = first.clearColor ? Color(Vec3(first.background), 1) : kBars;
  glClearColor(c.x, c.y, c.z, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (size_t i = 0; i < overlay; ++i)
    DrawCamera(*gathered_.cameras[i], gathered_.drawables, i == 0);
  const GameObject& o = *gathered_.cameras[overlay];
  DrawCamera(o, gathered_.drawables, false, o.camera->keptMask);
  return kept_;
}

void Renderer::Present(const OffscreenTarget& picture) {
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (samples == 0) {
    // A copy where the sizes agree (a software GL copies memory rather than shading pixels),
    // filtered where they do not.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool same = picture.width == viewport[2] && picture.height == viewport[3];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
    glBlitFramebuffer(0, 0, picture.width, picture.height, viewport[0], viewport[1],
                      viewport[0] + viewport[2], viewport[1] + viewport[3], GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    return;
  }
  // A multisampled target takes no copy: the picture is drawn over it.
  const Vec2 r = options_.reference;
  SetTransform(glm::ortho(0.0f, r.x, 0.0f, r.y, -1.0f, 1.0f));
  const Color white(1);
  const QuadVertex corners[4] = {{{0, 0, 0}, {0, 0}, white},
                                 {{r.x, 0, 0}, {1, 0}, white},
                                 {{r.x, r.y, 0}, {1, 1}, white},
                                 {{0, r.y, 0}, {0, 1}, white}};
  Batch(picture.color, corners);
  Flush();
}

IdFrame Renderer::DrawIds(World& world, glm::ivec2 size) {
  IdFrame out;
  out.size = size;
  OffscreenTarget target = CreateOffscreenTarget(size.x, size.y);
  if (!target.framebuffer) return out;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  idPass_ = true;
  idInterface_.clear();
  streamUsed_[0] = streamUsed_[1] = 0;
  program_ = 0;

  Gathered& seen = gathered_;
  seen.cameras.clear();
  seen.drawables.clear();
  seen.canvases.clear();
  for (GameObject* root : world.Roots()) Gather(*root, Mat4(1.0f), false, seen);
  std::stable_sort(
      seen.cameras.begin(), seen.cameras.end(),
      [](const GameObject* a, const GameObject* b) { return a->camera->depth < b->camera->depth; });
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glViewport(0, 0, size.x, size.y);
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (const GameObject* camera : seen.cameras)
    DrawCamera(*camera, seen.drawables, camera == seen.cameras.front());
  Letterbox box = Letterbox::Fit(size, options_.reference);
  DrawInterface(seen.canvases, box);

  out.ids.resize(static_cast<size_t>(size.x) * size.y);
  std::vector<uint8_t> rgba(out.ids.size() * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (size_t i = 0; i < out.ids.size(); ++i) {
    out.ids[i] = rgba[i * 4] | (rgba[i * 4 + 1] << 8) | (rgba[i * 4 + 2] << 16);
  }
  for (const Drawable& d : seen.drawables) out.objects.push_back(d.object);
  out.firstInterface = static_cast<uint32_t>(out.objects.size()) + 1;
  out.objects.insert(out.objects.end(), idInterface_.begin(), idInterface_.end());
  DeleteOffscreenTarget(target);
  idPass_ = false;
  program_ = 0;
  glEnable(GL_BLEND);
  return out;
}

void Renderer::Gather(GameObject& o, const Mat4& parent, bool inCanvas, Gathered& out) {
  if (o.destroyed() || !o.activeSelf()) return;
  if (o.camera) out.cameras.push_back(&o);
  if (inCanvas || o.canvas) {
    // The interface is placed by its rects, not by world matrices.
    if (!inCanvas) out.canvases.push_back(&o);
    for (const auto& child : o.children()) Gather(*child, parent, true, out);
    return;
  }
  // Composed on the way down: each object asked for its own world matrix would compose all
  // of its parents' again.
  const Mat4 world = parent * o.LocalMatrix();
  if (o.mesh && o.mesh->enabled) {
    const bool see = o.mesh->material == "glass" || o.mesh->color.w < 0.999f;
    out.drawables.push_back({&o, Drawable::Mesh, world, see});
  }
  if (o.sprite && o.sprite->enabled) out.drawables.push_back({&o, Drawable::Sprite, world, true});
  if (o.particles) out.drawables.push_back({&o, Drawable::Particles, world, true});
  for (const auto& child : o.children()) Gather(*child, world, false, out);
}

void Renderer::DrawCamera(const GameObject& cameraObject, const std::vector<Drawable>& drawables,
                          bool cleared, uint32_t layers) {
  const Camera& camera = *cameraObject.camera;
  const Vec2 screen = options_.reference;
  const Vec3 eye = cameraObject.WorldPosition();
  const Quat rotation = cameraObject.WorldRotation();
  // The game's space is left-handed and looks along +z; GL looks along -z.
  const Mat4 view =
      glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(ComposeTrs(eye, rotation, Vec3(1)));
  const Mat4 projection = glm::perspective(glm::radians(camera.fieldOfView), screen.x / screen.y,
                                           camera.nearClip, camera.farClip);
  const Mat4 viewProj = projection * view;
  const Vec3 forward = ForwardOf(rotation);
  const Vec3 right = RightOf(rotation);
  const Vec3 up = UpOf(rotation);

  // Pixels on the reference screen that one unit covers one unit in front of the camera.
  const float pixelsPerUnit = screen.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  std::vector<Seen> opaque;
  std::vector<Seen> blended;
  for (const Drawable& d : drawables) {
    if ((((camera.cullingMask & layers) >> (d.object->layer & 31)) & 1u) == 0) continue;
    const Vec3 center(d.world[3]);
    const float depth = glm::dot(center - eye, forward);
    int detail = 0;
    float radius = 0;
    if (d.kind != Drawable::Particles) {
      Vec3 half(glm::length(Vec3(d.world[0])), glm::length(Vec3(d.world[1])),
                glm::length(Vec3(d.world[2])));
      half *= 0.5f;
      if (d.kind == Drawable::Sprite) half *= Vec3(d.object->sprite->size, 1);
      if (!InFrustum(cameraObject, center, half, screen)) continue;
      radius = std::max({half.x, half.y, half.z});
      const float round =
          d.kind == Drawable::Mesh ? RoundRadius(d.object->mesh->mesh, half) : radius;
      if (depth > radius) detail = MeshDetailFor(round / depth * pixelsPerUnit);
    }
    (d.transparent ? blended : opaque).push_back({depth, &d, detail, radius});
  }

  // A camera with nothing opaque in view (the zoom view's, the touch effects') needs no depth:
  // what it draws is tested against nothing, so its clear is spared and so is the test.
  const bool usesDepth = !opaque.empty();
  glDepthMask(GL_TRUE);
  if (cleared) {
    // The target was just cleared for it.
  } else if (camera.clearColor) {
    if (idPass_) {
      glClearColor(0, 0, 0, 0);
    } else {
      glClearColor(camera.background.x, camera.background.y, camera.background.z, 1);
    }
    glClear(GL_COLOR_BUFFER_BIT | (usesDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
  } else if (usesDepth) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  if (opaque.empty() && blended.empty()) return;

  // What every mesh of this camera shares is set once.
  if (idPass_) {
    UseProgram(idMeshProgram_.program);
    glUniformMatrix4fv(idMeshProgram_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  }
  if (noise_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_3D, noise_);
    glActiveTexture(GL_TEXTURE0);
  }
  for (const auto& [smooth, flat] : meshPrograms_) {
    for (const MeshProgram* mesh : {&smooth, &flat}) {
      if (mesh == &flat && flat.program == smooth.program) continue;
      UseProgram(mesh->program);
      glUniformMatrix4fv(mesh->viewProj, 1, GL_FALSE, &viewProj[0][0]);
      glUniform3f(mesh->eye, eye.x, eye.y, eye.z);
    }
  }

  std::stable_sort(blended.begin(), blended.end(),
                   [](const Seen& a, const Seen& b) { return a.depth > b.depth; });
  const PlacedMeshes& placed =
      PlaceMeshes(opaque, blended, eye, PlacedKey(opaque, blended, eye, forward));
  const std::vector<MeshDraw>& draws = placed.draws;
  const std::vector<MeshDraw>& singles = placed.singles;

  // Opaque surfaces replace what is behind them: blending would only read the target back.
  glDisable(GL_BLEND);
  if (usesDepth) glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  // Triangles face outwards in the left-handed space, so they run clockwise on screen (a
  // mirrored object's are turned round as they are added).
  glFrontFace(GL_CW);
  for (const MeshDraw& draw : draws) DrawMeshes(draw);

  // See-through things last, farthest first, without hiding each other. The id pass sees
  // through glass and faint surfaces; the rest hide what is behind them.
  if (!idPass_) glEnable(GL_BLEND);
  glDepthMask(idPass_ ? GL_TRUE : GL_FALSE);
  SetTransform(viewProj);
  idCover_ = kSpriteCover;
  DrawSeeThrough(blended, singles, right, up);
  Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::DrawSeeThrough(const std::vector<Seen>& blended,
                              const std::vector<MeshDraw>& singles, Vec3 right, Vec3 up) {
  for (size_t i = 0; i < blended.size(); ++i) {
    const Drawable* d = blended[i].drawable;
    const GameObject& o = *d->object;
    if (d->kind == Drawable::Mesh) {
      if (singles[i].count == 0) continue;
      if (idPass_ && (o.mesh->material == "glass" || o.mesh->color.w < kSpriteCover)) continue;
      Flush();
      DrawMeshes(singles[i]);
    } else if (d->kind == Drawable::Sprite) {
      const SpriteRenderer& s = *o.sprite;
      const Color c = idPass_ ? IdColor(DrawableId(*d), s.color.w) : Premultiplied(s.color);
      const GLuint texture = s.sprite.empty() ? white_.id : SpriteNamed(s.sprite).texture.id;
      const Vec2 h = s.size * 0.5f;
      const auto at = [&](float x, float y) { return Vec3(d->world * Vec4(x, y, 0, 1)); };
      const QuadVertex corners[4] = {{at(-h.x, -h.y), {0, 0}, c},
                                     {at(h.x, -h.y), {1, 0}, c},
                                     {at(h.x, h.y), {1, 1}, c},
                                     {at(-h.x, h.y), {0, 1}, c}};
      Batch(texture, corners);
    } else if (!idPass_) {  // a passing effect hides nothing
      const ParticleEffect& fx = *o.particles;
      const GLuint texture = SpriteNamed(ParticleSprite(fx.style)).texture.id;
      for (const Particle& p : particles_.ParticlesOf(o)) {
        const float a = ParticleSystem::Alpha(p, fx.style) * fx.color.w;
        // Sparkles glow: they add more light than they cover.
        const Color c(Vec3(fx.color) * a, fx.style == "sparkle" ? a * 0.4f : a);
        const float s = p.size * 0.5f;
        const QuadVertex corners[4] = {{p.position - right * s - up * s, {0, 0}, c},
                                       {p.position + right * s - up * s, {1, 0}, c},
                                       {p.position + right * s + up * s, {1, 1}, c},
                                       {p.position - right * s + up * s, {0, 1}, c}};
        Batch(texture, corners);
      }
    }
  }
}

std::vector<Renderer::MeshDraw> Renderer::OpaqueDraws(std::vector<Seen>& opaque, Vec3 eye) {
  // Every pixel shaded by a nearer surface is not shaded again by a farther one, so the order
  // is most of the cost of a software frame. Small objects go nearest first, those of one
  // material together in one draw (in the order of the nearest); then the large ones (the
  // room's walls, floor and ceiling, behind everything else) by their far side, neighbours of
  // one material in one draw.
  constexpr float kLarge = 1.0f;  // a half-extent, metres
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Seen& a, const Seen& b) { return a.depth < b.depth; });
  std::vector<std::vector<const Seen*>> byProgram;
  std::vector<MeshDraw> programs;  // the material and kind of surface of each
  std::vector<const Seen*> large;
  for (const Seen& seen : opaque) {
    if (seen.radius >= kLarge) {
      large.push_back(&seen);
      continue;
    }
    const MeshDraw program = ProgramOf(seen);
    const auto at = static_cast<size_t>(
        std::find_if(programs.begin(), programs.end(),
                     [&](const MeshDraw& p) { return p.SameProgram(program); }) -
        programs.begin());
    if (at == programs.size()) {
      programs.push_back(program);
      byProgram.emplace_back();
    }
    byProgram[at].push_back(&seen);
  }
  std::stable_sort(large.begin(), large.end(), [](const Seen* a, const Seen* b) {
    return a->depth + a->radius < b->depth + b->radius;
  });
  std::vector<MeshDraw> draws;
  const auto add = [&](const Seen& seen, MeshDraw program, bool join) {
    if (!join || !draws.back().SameProgram(program)) {
      program.first = static_cast<GLsizei>(meshIndices_.size());
      draws.push_back(program);
    }
    AppendMesh(seen, eye, draws.back());
  };
  for (size_t i = 0; i < programs.size(); ++i) {
    for (size_t j = 0; j < byProgram[i].size(); ++j) add(*byProgram[i][j], programs[i], j > 0);
  }
  const size_t small = draws.size();
  for (const Seen* seen : large) add(*seen, ProgramOf(*seen), draws.size() > small);
  return draws;
}

Renderer::MeshDraw Renderer::ProgramOf(const Seen& seen) {
  const MeshRenderer& mesh = *seen.drawable->object->mesh;
  MeshDraw draw;
  draw.material = MaterialOf(mesh);
  draw.flat = HasFlatVariant(draw.material) && ShapeNamed(mesh.mesh, seen.detail).flatFaces;
  return draw;
}

int Renderer::MaterialOf(const MeshRenderer& mesh) {
  const int material = MaterialIndex(mesh.material);
  if (material >= 0) return material;
  if (reported_.insert("material:" + mesh.material).second) {
    Log("unknown material \"" + mesh.material + "\": drawn plain");
  }
  return 0;
}

void Renderer::AppendMesh(const Seen& seen, Vec3 eye, MeshDraw& draw) {
  const Drawable& d = *seen.drawable;
  const MeshRenderer& m = *d.object->mesh;
  const glm::mat3 linear(d.world);
  const float det = glm::determinant(linear);
  if (std::abs(det) < 1e-12f) return;  // squashed flat: nothing to see
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const Vec3 scale(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
  const MeshSet::Range& shape = ShapeNamed(m.mesh, seen.detail);
  const Color color = idPass_ ? IdColor(DrawableId(d)) : m.color;
  const auto base = static_cast<uint32_t>(meshVertices_.size()) - shape.firstVertex;
  for (uint32_t i = 0; i < shape.vertexCount; ++i) {
    const MeshVertex& v = meshSet_.mesh.vertices[shape.firstVertex + i];
    meshVertices_.push_back({Vec3(d.world * Vec4(v.position, 1)), normalMatrix * v.normal,
                             v.position * scale, color, scale});
  }
  // A mirrored object would turn its triangles inside out: their corners are taken the other
  // way round. Those turned away from the eye are left out here, where it costs less than
  // in a software GL's culling.
  const bool mirrored = det < 0;
  const uint32_t* index = &meshSet_.mesh.indices[shape.first];
  for (uint32_t i = 0; i < shape.count; i += 3) {
    const uint32_t a = base + index[i];
    const uint32_t b = base + index[i + (mirrored ? 2 : 1)];
    const uint32_t c = base + index[i + (mirrored ? 1 : 2)];
    const Vec3& pa = meshVertices_[a].position;
    const Vec3 out = glm::cross(meshVertices_[b].position - pa, meshVertices_[c].position - pa);
    if (glm::dot(out, eye - pa) <= 0) continue;
    meshIndices_.insert(meshIndices_.end(), {a, b, c});
  }
  draw.count = static_cast<GLsizei>(meshIndices_.size()) - draw.first;
  ++meshesStreamed_.count;
}

uint64_t Renderer::PlacedKey(const std::vector<Seen>& opaque, const std::vector<Seen>& blended,
                             Vec3 eye, Vec3 forward) const {
  // Everything the placed triangles and their order are made from: the eye, and each object
  // drawn where, how finely and as what. The id pass colours them by their number: not kept.
  if (idPass_) return 0;
  uint64_t h = 0x9E3779B97F4A7C15ull;
  const auto mix = [&h](uint64_t v) {
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  const auto floats = [&mix](const float* f, size_t n) {
    for (size_t i = 0; i < n; i += 2) {
      uint64_t pair = 0;
      std::memcpy(&pair, f + i, std::min<size_t>(2, n - i) * sizeof(float));
      mix(pair);
    }
  };
  floats(&eye.x, 3);
  floats(&forward.x, 3);
  const std::hash<std::string> text;
  for (const std::vector<Seen>* list : {&opaque, &blended}) {
    mix(list->size());
    for (const Seen& seen : *list) {
      const Drawable& d = *seen.drawable;
      mix(reinterpret_cast<uintptr_t>(d.object));
      mix(static_cast<uint64_t>(d.kind) << 32 | static_cast<uint32_t>(seen.detail));
      if (d.kind != Drawable::Mesh) continue;
      const MeshRenderer& m = *d.object->mesh;
      floats(&d.world[0][0], 16);
      floats(&m.color.x, 4);
      mix(text(m.mesh));
      mix(text(m.material));
    }
  }
  return h | 1;
}

const Renderer::PlacedMeshes& Renderer::PlaceMeshes(std::vector<Seen>& opaque,
                                                    const std::vector<Seen>& blended, Vec3 eye,
                                                    uint64_t key) {
  PlacedMeshes* entry = nullptr;
  for (const auto& p : placed_) {
    if (key != 0 && p->key == key) {
      p->frame = frame_;
      BindMeshBuffers(p->vertices, p->indices);
      meshesStreamed_.count += p->held.count;
      meshesStreamed_.bytes += p->held.bytes;
      return *p;
    }
    // The oldest not drawn this frame makes room, or one never to be found again.
    const bool free = p->frame < frame_ || p->key == 0;
    if (free && (!entry || p->frame < entry->frame)) entry = p.get();
  }
  if (!entry) entry = placed_.emplace_back(std::make_unique<PlacedMeshes>()).get();
  entry->key = key;
  entry->frame = frame_;

  meshVertices_.clear();
  meshIndices_.clear();
  const int objects = meshesStreamed_.count;
  entry->draws = OpaqueDraws(opaque, eye);
  // See-through meshes are drawn one by one among the sprites, farthest first.
  entry->singles.assign(blended.size(), MeshDraw{});
  for (size_t i = 0; i < blended.size(); ++i) {
    if (blended[i].drawable->kind != Drawable::Mesh) continue;
    entry->singles[i] = ProgramOf(blended[i]);
    entry->singles[i].first = static_cast<GLsizei>(meshIndices_.size());
    AppendMesh(blended[i], eye, entry->singles[i]);
  }
  // Buffers of their own, made anew: refilling ones the rasteriser may still read from would
  // make the driver finish the draws before.
  for (GLuint* buffer : {&entry->vertices, &entry->indices}) {
    if (*buffer) glDeleteBuffers(1, buffer);
    *buffer = 0;
  }
  entry->held = {meshesStreamed_.count - objects, 0};
  if (!meshIndices_.empty()) {
    const size_t vertexBytes = meshVertices_.size() * sizeof(WorldVertex);
    const size_t indexBytes = meshIndices_.size() * sizeof(uint32_t);
    entry->held.bytes = vertexBytes + indexBytes;
    meshesStreamed_.bytes += entry->held.bytes;
    glGenBuffers(1, &entry->vertices);
    glGenBuffers(1, &entry->indices);
    glBindVertexArray(meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, entry->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), meshVertices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), meshIndices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  BindMeshBuffers(entry->vertices, entry->indices);
  return *entry;
}

void Renderer::BindMeshBuffers(GLuint vertices, GLuint indices) {
  if (!vertices) return;
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
  const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, normal)));
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, local)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, color)));
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, scale)));
  // The vertex array keeps the index buffer bound to it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBindVertexArray(0);
}

void Renderer::DrawMeshes(const MeshDraw& draw) {
  if (draw.count == 0) return;
  UseProgram(idPass_ ? idMeshProgram_.program : meshPrograms_[draw.material][draw.flat].program);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(meshVao_);
  glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(draw.first) * sizeof(uint32_t)));
}

const MeshSet::Range& Renderer::ShapeNamed(const std::string& name, int detail) {
  const std::vector<std::string>& names = MeshNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    if (reported_.insert("mesh:" + name).second)
      Log("unknown mesh \"" + name + "\": drawn as a box");
    it = std::find(names.begin(), names.end(), "box");
  }
  const auto level = static_cast<size_t>(std::clamp(detail, 0, kMeshDetailLevels - 1));
  return meshSet_.ranges[static_cast<size_t>(it - names.begin())][level];
}

void Renderer::DrawInterface(std::vector<const GameObject*>& canvases, const Letterbox& box) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->canvas->sortOrder < b->canvas->sortOrder;
  });
  SetTransform(glm::ortho(0.0f, options_.reference.x, 0.0f, options_.reference.y, -1.0f, 1.0f));
  idCover_ = kInterfaceCover;
  for (const GameObject* canvas : canvases) DrawElement(*canvas, box.scale);
  Flush();
}

void Renderer::DrawElement(const GameObject& o, float pixelScale) {
  if (!o.activeSelf() || o.destroyed()) return;
  const float alpha = GroupAlpha(o);
  const bool image = o.image && o.image->enabled && o.image->color.w * alpha > 0.001f;
  const bool label =
      o.text && o.text->enabled && !o.text->text.empty() && o.text->color.w * alpha > 0.001f;
  if (image || label) {
    if (idPass_) idInterface_.push_back(&o);
    const uint32_t id = static_cast<uint32_t>(gathered_.drawables.size() + idInterface_.size());
    const RectPlacement place = PlaceRect(o, options_.reference);
    const auto toScreen = [&](float x, float y) {
      return Vec3(Vec2(place.toScreen * glm::vec3(x, y, 1)), 0);
    };
    const auto quad = [&](GLuint texture, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c) {
      const QuadVertex corners[4] = {{toScreen(lo.x, lo.y), {uvLo.x, uvLo.y}, c},
                                     {toScreen(hi.x, lo.y), {uvHi.x, uvLo.y}, c},
                                     {toScreen(hi.x, hi.y), {uvHi.x, uvHi.y}, c},
                                     {toScreen(lo.x, hi.y), {uvLo.x, uvHi.y}, c}};
      Batch(texture, corners);
    };
    const Vec2 half = place.size * 0.5f;
    if (image) {
      Color c = o.image->color;
      c.w *= alpha;
      c = idPass_ ? IdColor(id, c.w) : Premultiplied(c);
      if (o.image->sprite.empty()) {
        quad(white_.id, -half, half, {0, 0}, {1, 1}, c);
      } else {
        const SpriteTexture& s = SpriteNamed(o.image->sprite, place.size, pixelScale);
        const glm::vec4 b = s.border;
        if (b == glm::vec4(0)) {
          quad(s.texture.id, -half, half, {0, 0}, {1, 1}, c);
        } else {
          // Nine slices: corners keep their shape, shrunk only when the rect is too small.
          const float k = std::min({1.0f, place.size.x / std::max(b.x + b.z, 1.0f),
                                    place.size.y / std::max(b.y + b.w, 1.0f)});
          const float xs[4] = {-half.x, -half.x + b.x * k, half.x - b.z * k, half.x};
          const float ys[4] = {-half.y, -half.y + b.y * k, half.y - b.w * k, half.y};
          const float tw = static_cast<float>(s.texture.width);
          const float th = static_cast<float>(s.texture.height);
          const float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
          const float vs[4] = {0, b.y / th, 1 - b.w / th, 1};
          for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
              if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
              quad(s.texture.id, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                   {us[i + 1], vs[j + 1]}, c);
            }
          }
        }
      }
    }
    if (label) {
      if (const CachedText* t = TextFor(o, pixelScale); t && t->texture.id) {
        const float a = o.text->color.w * alpha;
        const float x0 = -half.x + AlignedX(o.text->align, t->width, place.size.x);
        const float y0 = -t->height * 0.5f;
        quad(t->texture.id, {x0, y0}, {x0 + t->width, y0 + t->height}, {0, 0}, {1, 1},
             idPass_ ? IdColor(id, a) : Color(a));
      }
    }
  }
  for (const auto& child : o.children()) DrawElement(*child, pixelScale);
}

const Renderer::CachedText* Renderer::TextFor(const GameObject& o, float pixelScale) {
  const TextLabel& t = *o.text;
  const float boxWidth = o.rect ? o.rect->size.x : 0;
  std::string key = t.text;
  for (const float v : {t.fontSize, t.color.x, t.color.y, t.color.z, boxWidth, pixelScale}) {
    key += '\x1f';
    key += std::to_string(v);
  }
  key += '\x1f' + t.align;
  auto it = textCache_.find(key);
  if (it == textCache_.end()) {
    // Labels are rendered at the window's pixel size so that they stay sharp.
    const std::vector<TextSpan> spans =
        ParseMarkup(t.text, t.fontSize * pixelScale, Color(Vec3(t.color), 1));
    const TextPicture picture = text_->Render(spans, boxWidth * pixelScale, t.align);
    CachedText entry;
    entry.texture = UploadTexture(picture.image, false);
    entry.width = static_cast<float>(picture.image.width()) / pixelScale;
    entry.height = static_cast<float>(picture.image.height()) / pixelScale;
    it = textCache_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void Renderer::EvictText() {
  // A new scene that has drawn for a moment lets go of what the last one drew and it did not.
  if (sprites_->AfterFrame(frame_) >= 0) {
    for (auto it = textCache_.begin(); it != textCache_.end();) {
      if (it->second.lastUsed < sceneFrame_) {
        DeleteTexture(it->second.texture);
        it = textCache_.erase(it);
      } else {
        ++it;
      }
    }
    sceneFrame_ = -1;
    sceneSettled_ = true;
  }
  // Texts not drawn for a few seconds go; a label shown again is simply rendered again.
  constexpr long kKeepFrames = 180;
  if (frame_ % 60 != 0 && textCache_.size() < 512) return;
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames ||
        (textCache_.size() >= 512 && it->second.lastUsed < frame_)) {
      DeleteTexture(it->second.texture);
      it = textCache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::UseProgram(GLuint program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
}

void Renderer::SetTransform(const Mat4& transform) {
  if (transform == batchTransform_) return;
  Flush();
  batchTransform_ = transform;
}

void Renderer::Batch(GLuint texture, const QuadVertex* corners) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  for (const int i : {0, 1, 2, 0, 2, 3}) batch_.push_back(corners[i]);
}

GLuint Renderer::StreamBuffer(const void* data, size_t bytes, GLenum target) {
  // Each upload of a frame has a buffer of its own, kept for the frame after: refilling a
  // buffer the rasteriser still reads would make the driver finish every draw before it.
  const size_t kind = target == GL_ELEMENT_ARRAY_BUFFER ? 1 : 0;
  std::vector<GLuint>& buffers = streamBuffers_[frame_ & 1][kind];
  if (streamUsed_[kind] == buffers.size()) {
    buffers.push_back(0);
    glGenBuffers(1, &buffers.back());
  }
  const GLuint buffer = buffers[streamUsed_[kind]++];
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  return buffer;
}

void Renderer::Flush() {
  if (batch_.empty()) return;
  glDisable(GL_CULL_FACE);
  if (idPass_) {
    UseProgram(idQuadProgram_);
    glUniformMatrix4fv(idQuadTransform_, 1, GL_FALSE, &batchTransform_[0][0]);
    glUniform1i(idQuadTexture_, 0);
    glUniform1f(idQuadCover_, idCover_);
  } else {
    UseProgram(quadProgram_);
    glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, &batchTransform_[0][0]);
    glUniform1i(quadTexture_, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBindVertexArray(quadVao_);
  StreamBuffer(batch_.data(), batch_.size() * sizeof(QuadVertex));
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  batch_.clear();
}

}  // namespace paw::window
