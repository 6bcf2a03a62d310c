// A holder of an animator reference for models; it has no behaviour.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

class AnimationBase : public engine::Behaviour {
  FL_OBJECT(AnimationBase)
 public:
  engine::Ref<engine::Animator> animatorController;
};
