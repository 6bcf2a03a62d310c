// A bridge lane that ends in a slide: its racer skis down to the next ground. A door at
// the slide's end is hidden until the first racer has slid down.
#pragma once

#include "_InGame/Scripts/Bridges/BridgeBase.h"

class BridgeSlide : public BridgeBase {
  FL_OBJECT(BridgeSlide)
 public:
  // Where a racer is put when the slide starts.
  engine::Ref<engine::Transform> startSlideTransform;
  // The slide's end: the racer slides toward its x and to 1 unit past its z.
  engine::Ref<engine::Transform> endSlideTransform;
  engine::Ref<engine::GameObject> doorEndSlideBridge;
  // Seconds a slide lasts.
  float timeSkiing = 2;

  BridgeSlide() { targetZScaleValue = 10; }

  engine::Transform* StartSlideTransform() const { return startSlideTransform.Get(); }
  engine::Transform* EndSlideTransform() const { return endSlideTransform.Get(); }
  void EnableDoorEndSlideBridge();

 protected:
  void Start() override;
};
