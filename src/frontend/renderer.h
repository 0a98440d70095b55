// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws the scene graph with OpenGL: every active camera's 3D view in depth order, then every
// canvas of the interface over it, placed on the reference canvas inside the letterbox.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/gpu.h"
#include "frontend/meshes.h"
#include "frontend/particles.h"
#include "frontend/screen_map.h"
#include "frontend/sprite_store.h"
#include "frontend/sprites.h"
#include "frontend/text.h"
#include "platform/world.h"

namespace paw::window {

struct RendererOptions {
  std::string fontFile;  // "" finds one through fontconfig
  Vec2 reference{1080, 1920};
  std::filesystem::path spriteCache{};  // file of the painted sprites; "" paints them every time
};

// What the renderer holds on the GPU, by kind.
struct RendererMemory {
  HeldTextures sprites;
  HeldTextures texts;
  HeldTextures meshes;
  size_t bytes() const { return sprites.bytes + texts.bytes + meshes.bytes; }
};

// Which object is front-most at each pixel of a frame, drawn as the frame draws it.
struct IdFrame {
  glm::ivec2 size{0, 0};      // the canvas, in window pixels
  std::vector<uint32_t> ids;  // row by row from the bottom; 0 where nothing is drawn
  // What id N + 1 stands for: the 3D drawables first, then the interface elements.
  std::vector<const GameObject*> objects;
  uint32_t firstInterface = 1;
  uint32_t At(int x, int y) const { return ids[static_cast<size_t>(y) * size.x + x]; }
  bool Interface(uint32_t id) const { return id >= firstInterface; }
  const GameObject* ObjectOf(uint32_t id) const { return id ? objects[id - 1] : nullptr; }
};

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core context. Opens the font and reads every sprite from the
  // cache (painting them when it has none); a sprite becomes a texture when it is drawn.
  explicit Renderer(const RendererOptions& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False (with the reason in error()) when the shaders did not build.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // Whether an installed font writes the texts; without one, the dot font writes English.
  bool hasFont() const { return text_ && text_->ok(); }
  bool writesJapanese() const { return text_ && text_->WritesJapanese(); }

  // Draws into the bound framebuffer; particles advance by `dt` seconds first.
  void Draw(World& world, const Letterbox& box, float dt);
  // The 3D view's share of the window's resolution in each direction (0.25 to 1). Below 1 it
  // is drawn into a target of its own and upscaled with filtering; the interface stays sharp.
  void SetWorldScale(float scale);
  float worldScale() const { return worldScale_; }
  // Draws the same frame offscreen at the canvas's size in the window, each object in a
  // colour of its own (no light, no blending: a see-through surface hides nothing, a sprite
  // or an interface picture covers where it is not clear), and reads it back. Only when
  // asked: the normal frame pays nothing for it.
  IdFrame DrawIds(World& world, glm::ivec2 size);
  // Whether particles are flying, so the window must keep drawing frames.
  bool Animating() const { return particles_.Busy(); }
  size_t CachedTextCount() const { return textCache_.size(); }

  // A new scene is shown from the next frame on: once it has drawn for a moment, the sprites
  // and texts it did not draw are let go.
  void SceneChanged();
  // True once after the new scene's leftovers went, so that its memory can be reported.
  bool TakeSceneSettled();
  RendererMemory Memory() const;
  // How the sprites were found at start-up ("read from the cache", "painted", ...).
  const std::string& spritesLoadedFrom() const { return sprites_->loadedFrom(); }
  const SpriteStore& sprites() const { return *sprites_; }
  // Paints every picture still to be painted, now (a benchmark that must not share the cores
  // with the painters).
  void PaintAllSprites() { sprites_->WaitForPainters(); }

 private:
  struct CachedText {
    Texture texture;
    float width = 0;  // reference pixels
    float height = 0;
    long lastUsed = 0;
  };
  struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Color color;  // premultiplied
  };
  struct Drawable;
  struct Seen;
  struct WorldVertex;
  struct MeshDraw;
  struct PlacedMeshes;

  void LoadSprites(const WordPainter& words);
  // Paints what this frame draws and is still to be painted, all at once.
  void PrepareSprites();
  // A sprite drawn in the world, at any size.
  const SpriteTexture& SpriteNamed(const std::string& name);
  // A sprite drawn in a `size` rect of the interface, at `pixelScale` window pixels per unit.
  const SpriteTexture& SpriteNamed(const std::string& name, Vec2 size, float pixelScale);
  const SpriteTexture& SpriteAt(const std::string& name, float texelScale);
  const CachedText* TextFor(const GameObject& o, float pixelScale);
  void EvictText();

  // What a frame draws, found in one walk of the active objects.
  struct Gathered {
    std::vector<const GameObject*> cameras;
    std::vector<Drawable> drawables;          // outside the canvases
    std::vector<const GameObject*> canvases;  // the outermost ones
  };
  void Gather(GameObject& o, const Mat4& parent, bool inCanvas, Gathered& out);
  // `cleared`: the target was cleared for this camera already. Only its objects on `layers`.
  void DrawCamera(const GameObject& cameraObject, const std::vector<Drawable>& drawables,
                  bool cleared, uint32_t layers = ~0u);
  // Every camera's 3D view into the bound target of `size` pixels, which the view fills.
  void DrawCameras(glm::ivec2 size, bool cleared);
  // The kept picture of what the cameras up to the one at `overlay` draw (that camera only
  // on its kept layers): drawn again only when any of it changed.
  const OffscreenTarget& KeptPicture(size_t overlay, glm::ivec2 size);
  uint64_t KeptKey(size_t overlay, glm::ivec2 size) const;
  // The last camera above the first that keeps what lies below it; the count when none does.
  size_t KeepingOverlay() const;
  // Covers the bound target's viewport with a target's picture, unblended.
  void Present(const OffscreenTarget& picture);
  // The draws of the opaque meshes, their triangles added to this camera's.
  std::vector<MeshDraw> OpaqueDraws(std::vector<Seen>& opaque, Vec3 eye);
  // The see-through things, farthest first: meshes (`singles`, by index), sprites and
  // particles facing the camera (its `right` and `up`).
  void DrawSeeThrough(const std::vector<Seen>& blended, const std::vector<MeshDraw>& singles,
                      Vec3 right, Vec3 up);
  // The program that draws the object: its material, and its faces' kind.
  MeshDraw ProgramOf(const Seen& seen);
  // The number of the mesh's material (plain for an unknown one, reported once).
  int MaterialOf(const MeshRenderer& mesh);
  // Adds the object's triangles that face `eye`, placed in the world, to this camera's and to
  // `draw`, which ends with them (none for one squashed flat).
  void AppendMesh(const Seen& seen, Vec3 eye, MeshDraw& draw);
  // This camera's triangles placed in the world and handed to GL, with their draws: those of
  // the last frames again when nothing they are made from changed. `blended` must be sorted.
  const PlacedMeshes& PlaceMeshes(std::vector<Seen>& opaque, const std::vector<Seen>& blended,
                                  Vec3 eye, uint64_t key);
  // What the placed triangles of a camera are made from: its eye and each object it draws.
  uint64_t PlacedKey(const std::vector<Seen>& opaque, const std::vector<Seen>& blended, Vec3 eye,
                     Vec3 forward) const;
  // Points the mesh vertex array at these buffers.
  void BindMeshBuffers(GLuint vertices, GLuint indices);
  void DrawMeshes(const MeshDraw& draw);
  // A buffer of this frame holding `data`, bound to `target`. Vertex and index buffers come
  // from pools of their own: WebGL keeps a buffer to the kind it was first bound as.
  GLuint StreamBuffer(const void* data, size_t bytes, GLenum target = GL_ARRAY_BUFFER);
  // Where the shape of that name and level lies in the shared mesh (a box for an unknown name).
  const MeshSet::Range& ShapeNamed(const std::string& name, int detail);
  // The drawable's number in the id pass.
  uint32_t DrawableId(const Drawable& d) const;
  void DrawInterface(std::vector<const GameObject*>& canvases, const Letterbox& box);
  void DrawElement(const GameObject& o, float pixelScale);

  // Batched textured triangles (interface, sprites, particles).
  void Batch(GLuint texture, const QuadVertex* corners);  // four corners, counter-clockwise
  void Flush();
  void SetTransform(const Mat4& mvp);
  void UseProgram(GLuint program);

  RendererOptions options_;
  bool ok_ = false;
  std::string error_;
  // One mesh program per material, indexed as the materials are numbered.
  struct MeshProgram {
    GLuint program = 0;
    GLint viewProj = -1, eye = -1;
  };
  static constexpr int kMaterialCount = 7;
  // By material, then for curved and for flat faces (the same program where the material
  // has no flat variant).
  std::array<std::array<MeshProgram, 2>, kMaterialCount> meshPrograms_{};
  GLuint quadProgram_ = 0;
  // The id pass: a mesh program and a quad program that write a flat colour each.
  MeshProgram idMeshProgram_{};
  GLuint idQuadProgram_ = 0;
  GLint idQuadTransform_ = -1, idQuadTexture_ = -1, idQuadCover_ = -1;
  bool idPass_ = false;
  float idCover_ = 0.5f;                        // the least opacity that covers, in the id pass
  std::vector<const GameObject*> idInterface_;  // this id pass's interface elements
  GLuint quadVao_ = 0;
  GLint quadTransform_ = -1;
  GLint quadTexture_ = -1;
  // This frame's and the last frame's batches: [frame parity][vertices, indices].
  std::vector<GLuint> streamBuffers_[2][2];
  size_t streamUsed_[2] = {};
  Texture white_;
  // The noise's lattice as a 3D texture, where a fetch is cheaper than the hashes (else 0).
  GLuint noise_ = 0;
  MeshSet meshSet_;  // every shape, to be placed in the world
  GLuint meshVao_ = 0;
  std::unique_ptr<SpriteStore> sprites_;
  SpriteTexture blankSprite_;  // when even the fallback picture is missing
  long sceneFrame_ = -1;       // first frame of the scene whose leftovers are not yet let go
  bool sceneSettled_ = false;
  std::unordered_set<std::string> reported_;
  std::unique_ptr<TextRenderer> text_;
  std::unordered_map<std::string, CachedText> textCache_;
  long frame_ = 0;
  ParticleSystem particles_;

  float worldScale_ = 1;
  OffscreenTarget worldTarget_{};  // the 3D view below full resolution
  OffscreenTarget kept_{};         // what lies under an overlay, as it was last drawn
  uint64_t keptKey_ = 0;

  Gathered gathered_;  // this frame's, reused from frame to frame
  // This camera's triangles, reused from frame to frame.
  std::vector<WorldVertex> meshVertices_;
  std::vector<uint32_t> meshIndices_;
  // The triangles of the cameras of the last frames, as they were handed to GL.
  std::vector<std::unique_ptr<PlacedMeshes>> placed_;
  HeldTextures meshesStreamed_;  // this frame's: objects drawn and bytes handed to GL
  std::vector<QuadVertex> batch_;
  GLuint batchTexture_ = 0;
  GLuint program_ = 0;  // the program in use, so that a switch is made only when it changes
  Mat4 batchTransform_{1.0f};
};

}  // namespace paw::window
