/*
 * Turns a wheel to a sector that is drawn before the motion starts. Spin fixes the end angle,
 * Update eases from the start angle to it, and Finish reports the result, so the animation has no
 * influence on the outcome.
 */
#include "engine/ui/FortuneWheel.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

void WheelSector::Reflect(FieldBuilder<WheelSector>& f) { f.Field("amount", &WheelSector::amount); }

FL_REGISTER(FortuneWheel, Behaviour);
void FortuneWheel::Reflect(FieldBuilder<FortuneWheel>& f) {
  f.Field("sectors", &FortuneWheel::sectors)
      .Field("spinDuration", &FortuneWheel::spinDuration)
      .Field("fullTurns", &FortuneWheel::fullTurns)
      .Field("onWin", &FortuneWheel::onWin)
      .Field("wheel", &FortuneWheel::wheel_);
}

int FortuneWheel::CurrentSector() const {
  if (sectors.empty()) return -1;
  float step = 360.0f / float(sectors.size());
  // A point of the wheel at clockwise angle c sits at c - angle after the turn.
  float a = Mathf::Repeat(angle_, 360.0f);
  // The modulo keeps the index in range should rounding make the quotient reach the sector count.
  return int(std::floor(a / step)) % int(sectors.size());
}

bool FortuneWheel::Spin(std::function<void()> onComplete) {
  if (spinning_ || sectors.empty()) return false;
  target_ = Random::Range(0, int(sectors.size()));
  float step = 360.0f / float(sectors.size());
  float centre = (float(target_) + 0.5f) * step;
  from_ = angle_;
  // The last term is the forward distance to the sector's centre. With 8 sectors, target 2 and
  // angle 90, the centre is 112.5, so four turns give 90 + 1440 + 22.5 = 1552.5, which is 112.5
  // after wrapping.
  to_ = angle_ + 360.0f * float(std::max(0, fullTurns)) + Mathf::Repeat(centre - angle_, 360.0f);
  elapsed_ = 0;
  onComplete_ = std::move(onComplete);
  spinning_ = true;
  return true;
}

void FortuneWheel::Update() {
  if (!spinning_) return;
  elapsed_ += Time::DeltaTime();
  float t = spinDuration > 0 ? Mathf::Clamp01(elapsed_ / spinDuration) : 1.0f;
  float eased = 1.0f - std::pow(1.0f - t, 3.0f);  // fast start, slow settle
  angle_ = from_ + (to_ - from_) * eased;
  Transform* wheel = wheel_.Get() ? wheel_.Get() : GetTransform();
  wheel->SetLocalRotation(quat::Euler(0, 0, angle_));
  if (t >= 1.0f) Finish();
}

// The spinning flag and the callback are cleared before any handler runs, so a handler may call
// Spin again without its new callback being lost.
void FortuneWheel::Finish() {
  spinning_ = false;
  angle_ = Mathf::Repeat(to_, 360.0f);
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  onWin.Invoke(sectors[size_t(target_)].amount);
  if (done) done();
}

}  // namespace engine
