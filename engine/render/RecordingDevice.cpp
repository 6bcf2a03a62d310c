/*
 * Turns target, clear, pass and draw calls into RecordedCall entries that go through Add, which
 * stamps each with the target in force and appends it to one list in call order. When the list
 * grows too long or holds too many vertices, its older half goes, so a reader sees the recent end
 * of a run rather than all of it.
 */
#include "engine/render/RecordingDevice.h"

namespace engine {

// A long headless run must not grow without bound: keep the newest calls, and no more
// vertices than a few frames of a busy scene (particles draw thousands a frame).
static constexpr size_t kCallLimit = 4096;
static constexpr size_t kVertexLimit = size_t(1) << 18;

void RecordingDevice::Add(RecordedCall call) {
  // Either limit triggers the trim: with 4096 calls held, the oldest 2048 go before the new one is
  // added.
  if (calls_.size() >= kCallLimit || vertices_ + call.vertices.size() > kVertexLimit) {
    // Drop the older half at once, so that trimming stays rare.
    size_t drop = calls_.size() / 2, dropped = 0;
    // Counted before the erase, while the dropped calls still exist, so that vertices_ keeps
    // matching what calls_ holds.
    for (size_t i = 0; i < drop; ++i) dropped += calls_[i].vertices.size();
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<long>(drop));
    vertices_ -= dropped;
  }
  call.target = target_;
  vertices_ += call.vertices.size();
  calls_.push_back(std::move(call));
}

void RecordingDevice::SetTarget(RenderTexture* target) {
  // Set before Add, so the SetTarget record itself carries the new target and shows up in
  // CallsInto for it.
  target_ = target;
  ++stats_.targetSwitches;
  RecordedCall c;
  c.kind = RecordedCall::Kind::SetTarget;
  Add(std::move(c));
}

void RecordingDevice::Clear(bool clearDepth, bool clearColor, const Color& color) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Clear;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.color = color;
  Add(std::move(c));
}

bool RecordingDevice::PreparePass(const Material& material) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::SetPass;
  c.material = &material;
  Add(std::move(c));
  return true;
}

void RecordingDevice::DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model,
                               const Matrix4x4& viewProjection, const SceneLighting&) {
  ++stats_.meshDraws;
  RecordedCall c;
  c.kind = RecordedCall::Kind::Mesh;
  // Mesh and material are kept as bare pointers, so a record can be followed only while those
  // objects live.
  c.mesh = &mesh;
  c.material = &material;
  c.model = model;
  c.mvp = viewProjection * model;
  Add(std::move(c));
}

void RecordingDevice::DrawVertices(PrimitiveMode mode, const ImmVertex* vertices, size_t count,
                                   const Material* material, const Texture* texture, const Matrix4x4& mvp,
                                   bool invertCulling) {
  ++stats_.vertexDraws;
  RecordedCall c;
  c.kind = RecordedCall::Kind::Draw;
  c.mode = mode;
  c.material = material;
  c.texture = texture;
  // Copied, because callers reuse their buffer: the billboard batches clear and refill one vector.
  c.vertices.assign(vertices, vertices + count);
  c.mvp = mvp;
  c.invertCulling = invertCulling;
  Add(std::move(c));
}

// The pointers lead into calls_, so the next recorded call or ClearCalls may invalidate them.
std::vector<const RecordedCall*> RecordingDevice::CallsInto(const RenderTexture* target) const {
  std::vector<const RecordedCall*> out;
  for (const auto& c : calls_)
    if (c.target == target) out.push_back(&c);
  return out;
}

}  // namespace engine
