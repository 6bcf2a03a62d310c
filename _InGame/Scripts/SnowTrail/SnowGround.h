// The snow trail surface of one ground: the component on the ground's snow mesh. While
// racers are on its ground it keeps one foot (FootInfo) per racer of the roster, lays and
// melts their stamps, and at most ten times a second redraws every live stamp into a
// 256 x 256 trail texture that the ground's own material copy reads as "_PathTex". The
// ground's snow shader shows the trail from it.
//
// Racers tell the surface when they land on its ground and when they leave it. A routine
// switches the per-frame work off while the player is more than 50 units away along z,
// and the mesh's visibility switches it too (the latest write holds).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "_InGame/Scripts/Character/AgentType.h"
#include "_InGame/Scripts/SnowTrail/FootInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

class SnowGround : public engine::Behaviour {
  FL_OBJECT(SnowGround)
 public:
  // The stamp shader and the name under which the ground's material takes the trail.
  static constexpr const char* kFootShaderName = "Vexa/Flurrow/FootTex";
  static constexpr const char* kPathTexName = "_PathTex";
  static constexpr const char* kFootShapeName = "_FootShape";
  static constexpr int kTextureSize = 256;
  // The distance window along z, either way of the player, and how often it is checked.
  static constexpr float kActiveDistance = 50.0f;
  static constexpr float kDistanceCheckInterval = 1.0f;

  // One foot per racer of the roster, keyed by the racer's agent type.
  std::map<AgentType, FootInfo> snowGroundAdvance;

  // Lists the racer as on this ground, once.
  void AddCharacterOnGround(AgentType agentType);
  void RemoveCharacterOnGround(AgentType agentType);

  const std::vector<AgentType>& ListAgentOnGround() const { return listAgentOnGround; }
  engine::RenderTexture* PathRT() const { return pathRT.get(); }
  engine::Material* FootMat() const { return footMat.get(); }
  engine::Vector2 UvSize() const { return uvsize; }

  // Shared with the home screen's surface: the size of a snow mesh in world units (a zero
  // extent is reported and taken as 1), and the trail texture made, cleared and bound to
  // `material` as "_PathTex" (empty when it cannot be created).
  static engine::Vector2 MeasureSurface(const engine::Renderer& renderer, const std::string& path);
  static std::unique_ptr<engine::RenderTexture> CreatePathTexture(engine::Material& material, const std::string& name);
  // Draws a foot's stamps, oldest first, as quads with the stamp pass already set.
  static void DrawStamps(const FootInfo& foot);

  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Redraws every listed racer's stamps into the trail texture.
  void UpdatePathRT();
  // Switches the per-frame step by the player's distance along z, once a second.
  engine::Routine DistanceDisable();

  engine::Ref<engine::Texture> snowShape;
  // Owned here, not by the render module, so that they go with their ground.
  std::unique_ptr<engine::RenderTexture> pathRT;
  std::unique_ptr<engine::Material> footMat;
  std::vector<AgentType> listAgentOnGround;
  engine::Vector2 uvsize{1.0f, 1.0f};
  // The ground's position at start; written, never read.
  engine::Vector3 prevPosition{0.0f};
  float lastUpdateTime = 0;
  float updateInterval = 0.1f;
};
