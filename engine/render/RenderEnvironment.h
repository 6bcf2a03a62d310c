// RenderEnvironment: the light and air of a scene, one per scene (the first enabled one
// counts). It sets the ambient as a hemisphere (sky colour from above, ground colour
// from below: bounce light off the snow), distance fog towards a colour, and the sky that
// cameras clearing to "Skybox" draw: a vertical gradient from the horizon up.
//
// The lit shaders get these through the lighting uniforms (see Shader.h): u_AmbientSky,
// u_AmbientGround, u_FogColor (alpha 0: no fog), u_FogRange (start, end distance) and
// u_CameraPos, with fl_Ambient(normal) and fl_Fog(colour, worldPosition) to apply them.
// Without an environment the ambient is the plain default and there is no fog.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class RenderDevice;

class RenderEnvironment final : public Behaviour {
  FL_OBJECT(RenderEnvironment)
 public:
  Color ambientSkyColor{0.62f, 0.74f, 0.90f, 1.0f};
  Color ambientGroundColor{0.86f, 0.90f, 0.96f, 1.0f};
  bool fog = true;
  Color fogColor{0.92f, 0.96f, 1.0f, 1.0f};
  float fogStartDistance = 40.0f;
  float fogEndDistance = 160.0f;
  // How much of the fog colour the farthest things take (1: they vanish into it).
  float fogDensity = 1.0f;
  Color skyHorizonColor{0.918f, 0.965f, 1.0f, 1.0f};
  Color skyTopColor{0.498f, 0.769f, 0.961f, 1.0f};
  // Elevation in degrees at which the sky reaches its top colour.
  float skyGradientAngle = 40.0f;

  // The enabled environment of the running scene, or null.
  static RenderEnvironment* Current();

  // The sky colour seen along a direction (normalised, world space).
  Color SkyColor(const Vector3& direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The lighting a camera draws with: the first enabled Light, the environment's ambient
// and fog, the camera's position.
SceneLighting SceneLightingFor(const Camera& camera);

// Paints the environment's sky behind everything the camera will draw (after the clear);
// nothing without an environment.
void DrawSky(RenderDevice& device, const Camera& camera);

}  // namespace engine
