#include "engine/tween/RotationTween.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

RotationTween::RotationTween(Transform* transform, bool local, const Vector3& endEuler, RotateMode mode, float duration)
    : Tween(duration),
      transform_(transform),
      local_(local),
      mode_(mode),
      endEuler_(endEuler),
      endRotation_(quat::Euler(endEuler)) {
  SetTarget(transform);
}

RotationTween::RotationTween(Transform* transform, bool local, const Quaternion& end, float duration)
    : Tween(duration), transform_(transform), local_(local), mode_(RotateMode::Fast), endRotation_(end) {
  SetTarget(transform);
}

Quaternion RotationTween::Read() const { return local_ ? transform_->LocalRotation() : transform_->Rotation(); }

void RotationTween::Write(const Quaternion& q) const {
  if (local_)
    transform_->SetLocalRotation(q);
  else
    transform_->SetRotation(q);
}

void RotationTween::Startup() {
  startRotation_ = Read();
  // The transform reports each angle in 0..360, as callers read it to build the
  // target (present yaw + 720); the raw difference is the turn they asked for.
  startEuler_ = quat::EulerAngles(startRotation_);
  change_ = endEuler_ - startEuler_;
}

void RotationTween::Apply(float eased, int loopOffset) {
  float t = eased + static_cast<float>(loopOffset);
  if (mode_ == RotateMode::FastBeyond360) {
    Write(quat::Euler(startEuler_ + change_ * t));
    return;
  }
  // glm's slerp takes the short way and extrapolates past 0..1 for overshooting curves.
  Write(glm::normalize(glm::slerp(startRotation_, endRotation_, t)));
}

}  // namespace engine
