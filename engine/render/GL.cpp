/*
 * Keeps one process-wide immediate-mode state: two current matrices, a stack of saved pairs, a
 * vertex list and the material to draw with. Begin empties the list, TexCoord2 and Color change a
 * pending vertex, Vertex3 copies that vertex into the list, and End hands the list to the current
 * RenderDevice in one DrawVertices call. Matrices, pass and culling are read at End, so a change
 * between Begin and End affects the whole batch.
 */
#include "engine/render/GL.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

struct ImmediateState {
  Matrix4x4 modelView{1.0f};
  Matrix4x4 projection{1.0f};
  std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
  bool invertCulling = false;
  bool inBegin = false;
  PrimitiveMode mode = PrimitiveMode::Quads;
  std::vector<ImmVertex> vertices;
  ImmVertex next;
  Ref<Material> pass;
};

ImmediateState& S() {
  static ImmediateState s;
  return s;
}

}  // namespace

void GL::PushMatrix() {
  auto& s = S();
  if (s.stack.size() >= 64) {
    Log::Error("GL.PushMatrix: the matrix stack is full (a PopMatrix is missing)");
    return;
  }
  s.stack.emplace_back(s.modelView, s.projection);
}

void GL::PopMatrix() {
  auto& s = S();
  if (s.stack.empty()) {
    Log::Error("GL.PopMatrix without PushMatrix");
    return;
  }
  std::tie(s.modelView, s.projection) = s.stack.back();
  s.stack.pop_back();
}

void GL::LoadOrtho() {
  S().projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
  S().modelView = Matrix4x4(1.0f);
}

void GL::LoadIdentity() { S().modelView = Matrix4x4(1.0f); }
void GL::LoadProjectionMatrix(const Matrix4x4& p) { S().projection = p; }
// The new matrix goes on the right, so it acts on a vertex before those already there: a
// translation followed by a scale scales first.
void GL::MultMatrix(const Matrix4x4& m) { S().modelView = S().modelView * m; }
const Matrix4x4& GL::ModelView() { return S().modelView; }
const Matrix4x4& GL::Projection() { return S().projection; }

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& c) {
  if (RenderDevice* d = RenderDevice::Current()) d->Clear(clearDepth, clearColor, c);
}

bool GL::InvertCulling() { return S().invertCulling; }
void GL::SetInvertCulling(bool invert) { S().invertCulling = invert; }

void GL::Begin(PrimitiveMode mode) {
  auto& s = S();
  s.inBegin = true;
  s.mode = mode;
  s.vertices.clear();
  // Texture coordinates and colour do not carry over from the previous batch.
  s.next = ImmVertex{};
}

void GL::TexCoord2(float u, float v) { S().next.uv = {u, v}; }
void GL::Color(const engine::Color& c) { S().next.color = c; }

void GL::Vertex3(float x, float y, float z) {
  auto& s = S();
  if (!s.inBegin) return;
  s.next.position = {x, y, z};
  // The pending vertex is copied and not reset, so its uv and colour hold for later vertices until
  // they are changed.
  s.vertices.push_back(s.next);
}

void GL::End() {
  auto& s = S();
  if (!s.inBegin) {
    Log::Error("GL.End without GL.Begin");
    return;
  }
  // Cleared before the early return, so a batch without a device or vertices is closed too.
  s.inBegin = false;
  RenderDevice* d = RenderDevice::Current();
  if (!d || s.vertices.empty()) return;
  d->DrawVertices(s.mode, s.vertices.data(), s.vertices.size(), s.pass.Get(), nullptr, s.projection * s.modelView,
                  s.invertCulling);
}

void GL::SetCurrentPass(Material* material) { S().pass = material; }
Material* GL::CurrentPass() { return S().pass.Get(); }

void GL::Reset() { S() = ImmediateState{}; }

}  // namespace engine
