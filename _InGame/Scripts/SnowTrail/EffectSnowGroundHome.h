// The home screen's decorative snow: the feet listed in the scene leave melting trails on
// this mesh, stamped and drawn like a race ground's trail, but always on: no roster, no
// distance or visibility switching. Ten times a second it steps every foot and redraws
// the 256 x 256 trail texture that the mesh's own material reads as "_PathTex".
#pragma once

#include <memory>
#include <vector>

#include "_InGame/Scripts/SnowTrail/FootInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

class EffectSnowGroundHome : public engine::Behaviour {
  FL_OBJECT(EffectSnowGroundHome)
 public:
  // The trail sources, in drawing order, each with its own target, stamp image and clocks.
  std::vector<FootInfo> snowGroundAdvance;

  engine::RenderTexture* PathRT() const { return pathRT.get(); }
  engine::Vector2 UvSize() const { return uvsize; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void updatePathRT();
  // Steps every foot by one frame without the interval test or the redraw; nothing calls it.
  void updateStepList();

  // Not read: each foot carries its own stamp image.
  engine::Ref<engine::Texture> snowShape;
  std::unique_ptr<engine::RenderTexture> pathRT;
  std::unique_ptr<engine::Material> footMat;
  engine::Vector2 uvsize{1.0f, 1.0f};
  // The mesh's position at start; written, never read.
  engine::Vector3 prevPosition{0.0f};
  float lastUpdateTime = 0;
  float updateInterval = 0.1f;
};
