// Plays a click effect when a scene's button calls it; the scene may name another
// effect per button.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class ButtonClick : public engine::Behaviour {
  FL_OBJECT(ButtonClick)
 public:
  void PlaySFXButtonClick();

 private:
  std::string nameSound = "ButtonClick";
};
