#include "engine/tween/RotationTween.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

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
  startEuler_ = quat::EulerAngles(startRotation_);
  for (int i = 0; i < 3; ++i) {
    float diff = endEuler_[i] - startEuler_[i];
    // Within a turn, go the short way about this axis; beyond it, keep the full spin.
    change_[i] = std::fabs(diff) > 360.0f ? diff : Mathf::DeltaAngle(startEuler_[i], endEuler_[i]);
  }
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
