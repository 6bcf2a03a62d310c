// An exponential average of the frame time, kept for a frame-rate readout.
#pragma once

#include "engine/core/Behaviour.h"

class FPSDisplay : public engine::Behaviour {
  FL_OBJECT(FPSDisplay)
 public:
  float DeltaTime() const { return deltaTime; }

 protected:
  void Update() override;

 private:
  float deltaTime = 0.0f;
};
