// What colour and alpha tweens animate: UI images and materials implement this pair,
// so the tween module needs to know neither. An implementer that is an engine Object
// (a component, a material) is also the tween's target: the tween dies with it.
#pragma once

#include "engine/math/Color.h"

namespace engine {

class ColorTweenTarget {
 public:
  virtual ~ColorTweenTarget() = default;
  virtual Color GetTweenColor() const = 0;
  virtual void SetTweenColor(const Color& color) = 0;
};

}  // namespace engine
