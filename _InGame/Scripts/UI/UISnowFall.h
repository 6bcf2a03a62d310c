// Puts the scene's snowfall canvas in front of the main camera when the scene starts:
// the canvas renders in screen-space-camera mode with the main camera as its camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"

class UISnowFall : public engine::Behaviour {
  FL_OBJECT(UISnowFall)
 public:
  engine::Ref<engine::Canvas> canvasSnowFall;

 protected:
  void Start() override;
};
