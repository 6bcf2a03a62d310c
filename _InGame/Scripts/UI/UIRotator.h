// Keeps a world-space label (a racer's name, a sign) turned to the scene's "Main Camera"
// while the label is near the player's racer along the track: from 50 behind to 100
// ahead, both included, checked once a second. Further away the label stays shown in
// its last orientation.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class UIRotator : public engine::Behaviour {
  FL_OBJECT(UIRotator)
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> playerTransform;
  // Turned by after facing the camera, about the label's own axes: by default half
  // round its vertical axis, so that its readable side faces the camera.
  engine::Vector3 offset{0.0f, 180.0f, 0.0f};

  engine::Routine DistanceDisable();

 protected:
  void Start() override;
  void Update() override;
};
