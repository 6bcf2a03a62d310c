// The headless back end: makes no pixels and records the target, clear, pass and
// vertex calls (immediate mode, UI, billboards) so that tests can read what would have
// been drawn. Mesh draws are only counted. CountingDevice below keeps nothing.
#pragma once

#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

struct RecordedCall {
  enum class Kind { SetTarget, Clear, SetPass, Draw, Mesh };
  Kind kind = Kind::Draw;
  const RenderTexture* target = nullptr;  // the target at the time of the call (null: window)
  const Material* material = nullptr;     // SetPass, Draw, Mesh
  const Mesh* mesh = nullptr;             // Mesh (the model matrix is in `model`)
  Matrix4x4 model{1.0f};
  const Texture* texture = nullptr;  // Draw: texture override
  Color color;                       // Clear
  bool clearDepth = false, clearColor = false;
  PrimitiveMode mode = PrimitiveMode::Triangles;
  std::vector<ImmVertex> vertices;
  Matrix4x4 mvp{1.0f};
  bool invertCulling = false;
};

class RecordingDevice final : public RenderDevice {
 public:
  bool DrawsPixels() const override { return false; }
  void BeginFrame(int, int) override {}
  void SetTarget(RenderTexture* target) override;
  void Clear(bool clearDepth, bool clearColor, const Color& color) override;
  bool PreparePass(const Material& material) override;
  void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model, const Matrix4x4& viewProjection,
                const SceneLighting&) override;
  void DrawVertices(PrimitiveMode mode, const ImmVertex* vertices, size_t count, const Material* material,
                    const Texture* texture, const Matrix4x4& mvp, bool invertCulling) override;
  bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
  void Forget(uint32_t) override {}

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  void ClearCalls() {
    calls_.clear();
    vertices_ = 0;
  }
  // Calls made while `target` was the active target.
  std::vector<const RecordedCall*> CallsInto(const RenderTexture* target) const;

 private:
  void Add(RecordedCall call);
  std::vector<RecordedCall> calls_;
  size_t vertices_ = 0;  // held by calls_
  const RenderTexture* target_ = nullptr;
};

// The headless back end of runs that read nothing back: keeps nothing, and the render
// module gives it no scene or canvas draws (what it counts are the immediate draws).
class CountingDevice final : public RenderDevice {
 public:
  bool DrawsPixels() const override { return false; }
  bool DiscardsDraws() const override { return true; }
  void BeginFrame(int, int) override {}
  void SetTarget(RenderTexture*) override { ++stats_.targetSwitches; }
  void Clear(bool, bool, const Color&) override {}
  bool PreparePass(const Material&) override { return true; }
  void DrawMesh(const Mesh&, const Material&, const Matrix4x4&, const Matrix4x4&, const SceneLighting&) override {
    ++stats_.meshDraws;
  }
  void DrawVertices(PrimitiveMode, const ImmVertex*, size_t, const Material*, const Texture*, const Matrix4x4&,
                    bool) override {
    ++stats_.vertexDraws;
  }
  bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
  void Forget(uint32_t) override {}
};

}  // namespace engine
