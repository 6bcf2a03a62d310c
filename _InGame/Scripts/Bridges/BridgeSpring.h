// A bridge lane that ends in a spring pad which throws its racer to the next ground.
// The pad's y-scale shows the spring: it shoots up and sinks back after each contact.
#pragma once

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "engine/core/Routine.h"

class BridgeSpring : public BridgeBase {
  FL_OBJECT(BridgeSpring)
 public:
  // The pad (trigger tagged "Spring"); its world x is where a thrown racer lands across.
  engine::Ref<engine::Transform> springTransform;
  // Centre of the pad, where a racer waits to be thrown.
  engine::Ref<engine::Transform> springCenterTransform;
  // Flight speed handed to the racer's flight.
  float speedFly = 20;

  BridgeSpring() { targetZScaleValue = 10; }

  engine::Transform* SpringTransform() const { return springTransform.Get(); }
  engine::Transform* SpringCenterTransform() const { return springCenterTransform.Get(); }

  void StartSpringing();
  // Waits 2 s, then the pad shoots up to y-scale 2 in 0.5 s and sinks to 0.2 in 4 s.
  // Every contact runs its own; runs may overlap.
  engine::Routine IESpringing();
};
