// Colorable: an object with one main colour that others read and set as a whole, such
// as a UI graphic or a material. Colour and alpha tweens animate through it, so the
// tween module needs to know neither UI nor rendering. An implementer that is an engine
// Object (a component, a material) is also the tween's target: the tween dies with it.
#pragma once

#include "engine/math/Color.h"

namespace engine {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
