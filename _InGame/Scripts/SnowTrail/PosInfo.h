// One stamp of a snow trail: a small quad in the trail texture's [0, 1] x [0, 1] space,
// laid under a racer and melting (shrinking from full size to 40 %) as its clock runs.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

class PosInfo {
 public:
  // The melt clock; 0 when laid.
  float time = 0;
  // Melt speed: the clock advances by `step` times the time step it is given.
  float step = 0;
  // Racer position minus ground position when the stamp was laid, in world units.
  engine::Vector3 pos{0.0f};
  // The quad's four corners in texture space (z 0).
  std::vector<engine::Vector3> verts;
  // The quad's centre in texture space (z 0).
  engine::Vector3 baseScale{0.0f};

  PosInfo() : verts(4, engine::Vector3(0.0f)) {}

  // Sets up a new stamp: half extents `scale` x `fixScale` at full size, centred where
  // `pos` falls in the texture (the ground's origin maps to the centre, and the texture
  // runs against the world's x and z).
  void genVertices(engine::Vector2 scale, float fixScale);
  // Advances the melt clock by `step` x `deltaTime` and shrinks the quad linearly, from
  // full size at time 0 to 40 % at time `duration`.
  void updateTime(float deltaTime, float duration);

  engine::Vector3 TimeScale() const { return timeScale; }

 private:
  void updateVertices();

  engine::Vector3 localScale{0.0f};
  engine::Vector3 timeScale{0.0f};
};
