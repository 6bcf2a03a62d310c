// FortuneWheel: a wheel of sectors with amounts. Spin(onComplete) turns it with an
// eased spin of whole turns onto a random sector; when it stops it raises onWin with
// that sector's amount and then runs onComplete. Sector i spans the angles
// [i, i + 1) x 360 / n clockwise from the pointer at the top.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct WheelSector {
  int amount = 0;
  static void Reflect(FieldBuilder<WheelSector>& f);
};

class FortuneWheel : public Behaviour {
  FL_OBJECT(FortuneWheel)
 public:
  std::vector<WheelSector> sectors;
  float spinDuration = 4.0f;  // seconds
  int fullTurns = 4;          // whole turns before the wheel settles
  UIEvent<int> onWin;

  // Starts a spin; false (and nothing happens) while one is running or without sectors.
  bool Spin(std::function<void()> onComplete);
  bool IsSpinning() const { return spinning_; }
  // The sector under the pointer at the wheel's current angle.
  int CurrentSector() const;
  // The sector the running (or last) spin ends on; -1 before any spin.
  int TargetSector() const { return target_; }
  // The wheel's angle in degrees, counter-clockwise.
  float Angle() const { return angle_; }

 protected:
  void Update() override;

 private:
  void Finish();
  std::function<void()> onComplete_;
  bool spinning_ = false;
  int target_ = -1;
  float angle_ = 0, from_ = 0, to_ = 0, elapsed_ = 0;
  Ref<Transform> wheel_;
};

}  // namespace engine
