// Easing curves of tweens: linear and the standard in/out/in-out families. Each maps
// a fraction t of the tween's time (0..1) to a fraction of the way; back and elastic
// curves overshoot outside 0..1 on purpose.
#pragma once

#include "engine/core/Reflection.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The overshoot of the back curves that gives a 10 % overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased fraction of `t` (clamped to 0..1). `overshoot` shapes the back curves only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine

FL_ENUM_NAMES(engine::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
              "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
              "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
              "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce");
