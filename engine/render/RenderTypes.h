// Small value types shared by the renderer, its back ends and the modules that draw
// through it (UI, particles, full-screen screens).
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One vertex of immediate-mode, UI and billboard geometry.
struct ImmVertex {
  Vector3 position{0.0f};
  Vector2 uv{0.0f};
  Color color = Color::White();
};

// One vertex of a mesh.
struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
};

enum class PrimitiveMode { Triangles, Quads, Lines };

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Fixed-function state of a shader pass.
struct RenderState {
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  bool zTest = true;
};

// The one directional light of a frame, the ambient term (flat, and as a hemisphere
// from above and below), the fog and where the camera is.
struct SceneLighting {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::White();
  Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
  Color ambientSky{0.38f, 0.40f, 0.45f, 1.0f};
  Color ambientGround{0.38f, 0.40f, 0.45f, 1.0f};
  Color fogColor{1.0f, 1.0f, 1.0f, 0.0f};  // alpha: how much the farthest things take; 0 is no fog
  float fogStart = 0.0f, fogEnd = 1.0f;
  Vector3 cameraPosition{0.0f};
};

}  // namespace engine
