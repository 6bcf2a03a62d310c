// A directional light. The lit shaders use the first enabled one (Main()); without any,
// a default light shines down and forward.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Light final : public Behaviour {
  FL_OBJECT(Light)
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  // The first light enabled of those enabled now, or null.
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
