// RotationTween: turns a transform (world or local rotation) to a target. The fast
// mode takes the shortest way between the two orientations; the beyond-360 mode
// interpolates the Euler angles from the present ones (each in 0..360, as the transform
// reports them) by the raw difference, so a target yaw of present + 720 spins twice.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,           // shortest way, never more than half a turn about any axis
  FastBeyond360,  // Euler angles by their raw difference, turns of any size
};

class RotationTween : public Tween {
 public:
  RotationTween(Transform* transform, bool local, const Vector3& endEuler, RotateMode mode, float duration);
  RotationTween(Transform* transform, bool local, const Quaternion& end, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int loopOffset) override;

 private:
  Quaternion Read() const;
  void Write(const Quaternion& q) const;

  Transform* transform_;  // valid while the target lives; the tween checks it first
  bool local_;
  RotateMode mode_;
  Vector3 endEuler_{0.0f};
  Quaternion endRotation_;
  Quaternion startRotation_;
  Vector3 startEuler_{0.0f};
  Vector3 change_{0.0f};  // Euler change of the beyond-360 mode
};

}  // namespace engine
