// The OpenGL ES 3.0 back end (through libepoxy). GPU objects are made on first use
// from the engine's textures, meshes and shaders and kept by their handles.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class Shader;

// Owns every GL name it creates and deletes them in Forget or the destructor, so the context it
// was built in must be current for all of its GL work.
class GlDevice final : public RenderDevice {
 public:
  // `fallback` draws vertices that come without a material.
  GlDevice();
  ~GlDevice() override;
  // The pointer is kept without ownership, so the material must outlive its use here or be
  // replaced first.
  void SetFallback(const Material* fallback) { fallback_ = fallback; }

  bool DrawsPixels() const override { return true; }
  void BeginFrame(int width, int height) override;
  void SetTarget(RenderTexture* target) override;
  void Clear(bool clearDepth, bool clearColor, const Color& color) override;
  bool PreparePass(const Material& material) override;
  void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model, const Matrix4x4& viewProjection,
                const SceneLighting& lighting) override;
  void DrawVertices(PrimitiveMode mode, const ImmVertex* vertices, size_t count, const Material* material,
                    const Texture* texture, const Matrix4x4& mvp, bool invertCulling) override;
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  void Forget(uint32_t handle) override;

 private:
  struct Uniform {
    std::string name;
    int location;
    unsigned type;
    // The texture unit given at link time; -1 for every other type.
    int unit;  // samplers
  };
  struct Program {
    unsigned id = 0;
    // Set after a failed compile or link, to stop further tries.
    bool failed = false;
    std::vector<Uniform> uniforms;
  };
  struct Tex {
    unsigned id = 0;
    // The engine object's version at the last upload; a difference triggers a new one.
    uint64_t version = 0;
    int width = 0, height = 0;
    // Both 0 for plain textures; depth is also 0 when no depth bits were asked for.
    unsigned fbo = 0, depth = 0;  // render textures
  };
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    // Number of indices, not triangles.
    int count = 0;
    uint64_t version = 0;
  };

  Program* GetProgram(Shader& shader);
  Tex* GetTexture(const Texture& texture);
  unsigned TextureId(const Texture* texture, const std::string& fallback);
  void Apply(const Material& material, const Program& program, const Texture* mainOverride, const Matrix4x4& mvp,
             const Matrix4x4& model, const Matrix4x4& viewProjection, const SceneLighting* lighting);
  void ApplyState(const RenderState& state, bool invertCulling);

  // Keyed by GpuHandle. Inserting into an unordered_map does not move its elements, so pointers
  // from GetProgram and GetTexture hold until Forget erases the entry.
  std::unordered_map<uint32_t, Program> programs_;
  std::unordered_map<uint32_t, Tex> textures_;
  std::unordered_map<uint32_t, MeshBuffers> meshes_;
  unsigned streamVao_ = 0, streamVbo_ = 0;
  // Quads expanded to triangles; a member so its memory is reused between draws.
  std::vector<ImmVertex> scratch_;
  const Material* fallback_ = nullptr;
  int windowWidth_ = 1, windowHeight_ = 1;
  unsigned black_ = 0;
};

}  // namespace engine
