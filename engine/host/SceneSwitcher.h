// A small behaviour for sample content: survives scene loads and, after a delay,
// loads the next scene once. It exercises the loop, the scene switch and persistence
// end to end before the game's own first scene takes over.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class SceneSwitcher : public Behaviour {
  FL_OBJECT(SceneSwitcher)
 public:
  std::string nextScene;
  float delaySeconds = 1.0f;
  int switches = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine SwitchLater();
};

}  // namespace engine
