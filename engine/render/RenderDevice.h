// The drawing back end behind the renderer. The render module picks one when it is
// created: the OpenGL ES device for a window, the recording device for headless runs.
// Everything above it (culling, visibility, viewport maths, UI layout, render-texture
// bookkeeping) is shared code; a device only turns calls into pixels, or records them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

struct RenderStats {
  int meshDraws = 0;
  int vertexDraws = 0;  // immediate, UI and billboard batches
  int triangles = 0;    // drawn by both kinds
  int targetSwitches = 0;
  void Reset() { *this = {}; }
};

class RenderDevice {
 public:
  virtual ~RenderDevice();
  // The device of the running render module, or null.
  static RenderDevice* Current() { return current_; }

  // False for devices that make no pixels (headless).
  virtual bool DrawsPixels() const = 0;
  // A back end that throws every draw away: the frame's draws need not be prepared at all.
  virtual bool DiscardsDraws() const { return false; }

  // Frame bracket (window size in pixels).
  virtual void BeginFrame(int width, int height) = 0;
  virtual void EndFrame() {}

  // The render target: a render texture, or the window when null. Sets the viewport
  // to the whole target.
  virtual void SetTarget(RenderTexture* target) = 0;
  virtual void Clear(bool clearDepth, bool clearColor, const Color& color) = 0;

  // Makes the material's shader usable (compiles it once). False when it cannot be.
  virtual bool PreparePass(const Material& material) = 0;

  virtual void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model,
                        const Matrix4x4& viewProjection, const SceneLighting& lighting) = 0;
  // Draws loose vertices. `material` null means the built-in textured, vertex-coloured
  // shader; `texture` (when set) replaces the material's main texture.
  virtual void DrawVertices(PrimitiveMode mode, const ImmVertex* vertices, size_t count, const Material* material,
                            const Texture* texture, const Matrix4x4& mvp, bool invertCulling) = 0;

  // The pixels of the window's back buffer, top row first. False without pixels.
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;

  // Frees what the device made for a texture, mesh or shader that is going away.
  virtual void Forget(uint32_t handle) = 0;

  RenderStats& Stats() { return stats_; }

 protected:
  RenderDevice();
  RenderStats stats_;

 private:
  static inline RenderDevice* current_ = nullptr;
};

// Hands out the ids by which textures, meshes and shaders find their device objects.
uint32_t NewGpuHandle();

}  // namespace engine
