// Immediate-mode drawing into the active target (RenderTexture::SetActive), for
// effects that paint textures:
//
//   RenderTexture::SetActive(rt);
//   GL::PushMatrix();  GL::LoadOrtho();         // [0, 1] x [0, 1] covers the target
//   GL::Clear(true, true, Color::Clear());
//   if (material->SetPass(0)) {
//     GL::Begin(GL::QUADS);
//     GL::TexCoord2(0, 0); GL::Vertex3(x0, y0, 0);  ...
//     GL::End();
//   }
//   GL::PopMatrix();
//
// Vertices are drawn with the material of the last successful SetPass, reading its
// property values when End is called; without one they get the built-in unlit shader.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material;

class GL {
 public:
  static constexpr PrimitiveMode TRIANGLES = PrimitiveMode::Triangles;
  static constexpr PrimitiveMode QUADS = PrimitiveMode::Quads;
  static constexpr PrimitiveMode LINES = PrimitiveMode::Lines;

  // Saves / restores the model-view and projection matrices.
  static void PushMatrix();
  static void PopMatrix();
  // An orthographic projection mapping [0, 1] x [0, 1] onto the target, identity model-view.
  static void LoadOrtho();
  static void LoadIdentity();
  static void LoadProjectionMatrix(const Matrix4x4& projection);
  static void MultMatrix(const Matrix4x4& m);
  static const Matrix4x4& ModelView();
  static const Matrix4x4& Projection();

  // Clears the whole active target.
  static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor);
  // Swaps which faces count as front; used when drawing mirrored.
  static bool InvertCulling();
  static void SetInvertCulling(bool invert);

  static void Begin(PrimitiveMode mode);
  static void TexCoord2(float u, float v);
  static void TexCoord(const Vector3& uv) { TexCoord2(uv.x, uv.y); }
  static void Color(const engine::Color& c);
  static void Vertex3(float x, float y, float z);
  static void Vertex(const Vector3& p) { Vertex3(p.x, p.y, p.z); }
  // Sends the vertices since Begin to the active target.
  static void End();

  // Set by Material::SetPass.
  static void SetCurrentPass(Material* material);
  static Material* CurrentPass();
  // Back to the start state (a new runtime).
  static void Reset();
};

}  // namespace engine
