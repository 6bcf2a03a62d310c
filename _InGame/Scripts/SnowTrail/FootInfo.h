// One trail source: the stamps one object (a racer, or a foot on the home screen) lays
// on one snow surface. Every update it counts down to the next stamp, lays one under its
// target when due, and melts all its stamps, dropping those whose clock has run out.
#pragma once

#include <vector>

#include "_InGame/Scripts/SnowTrail/PosInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

class FootInfo {
 public:
  // The object under which stamps are laid.
  engine::Ref<engine::GameObject> targetObject;
  // The stamp image.
  engine::Ref<engine::Texture> snowShape;
  // Optional height gate: when set, stamps are laid only while this object's world
  // height is below `attachOffsetY`.
  engine::Ref<engine::GameObject> attachObject;
  float attachOffsetY = 0;
  // Seconds between stamps (0.01 to 5 in the editor).
  float snowInterval = 0.01f;
  // Melt clock value at which a stamp expires (0.1 to 20 in the editor).
  float snowMeltTime = 0.3f;
  // Size factor of the stamps (0 to 2 in the editor).
  float pathScale = 1;
  // Not read by anything; kept with the editor data.
  float fixAngle = 0;
  // Size of the source relative to the surface (x and z), computed at start; also the
  // factor from a world offset to a texture offset for the stamps' centres.
  engine::Vector2 boundScale{1.0f, 1.0f};
  // The live stamps, oldest first.
  std::vector<PosInfo> posList;

  // Lays a stamp when due and melts every stamp by `deltaTime`. `floorPos` is the
  // surface's position; `rotation` is not read. A foot whose target is gone does
  // nothing: its stamps neither melt nor expire.
  void updateStep(float deltaTime, engine::Vector3 floorPos, engine::Vector3 rotation);

  // Sets `boundScale` from the target's renderer bounds (1 x 1 without a renderer) over
  // the surface's size; a missing target keeps the stored value.
  void MeasureAgainst(engine::Vector2 surfaceSize);

  float RecordTime() const { return recordTime; }

  static void Reflect(engine::FieldBuilder<FootInfo>& f);

 private:
  float recordTime = 0;
  // Position of the last stamp relative to the surface; written, never read.
  engine::Vector3 prevPosition{0.0f};
};
