// A small way for other modules (particles, full-screen screens, effects) to draw
// without components of their own: what is queued here is drawn by every camera in
// this frame's render step and then forgotten, so queue it again each frame (from
// Update, LateUpdate or a module's AfterUpdate).
//
//   Graphics::DrawBillboard({.position = p, .size = {0.3f, 0.3f}, .color = tint, .sprite = flake});
//
// Billboards are camera-facing quads in world space, drawn after the transparent
// renderers, farthest first, with the "Sprites/Default" shader unless a material is
// given. Screen-space drawing goes through the UI widgets (engine/ui).
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Mesh;
class Sprite;
class Texture;

struct Billboard {
  Vector3 position{0.0f};
  Vector2 size{1.0f, 1.0f};  // world units
  float rotation = 0.0f;     // degrees, counter-clockwise on screen
  Color color = Color::White();
  Sprite* sprite = nullptr;    // or
  Texture* texture = nullptr;  // the whole texture; neither: plain colour
  Material* material = nullptr;
};

class Graphics {
 public:
  static void DrawBillboard(const Billboard& billboard);
  // Draws `mesh` with `material` at `matrix` (local to world) for this frame.
  static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material);
};

}  // namespace engine
