// The pool kit's sample shooter: it fires once per `rateFire` seconds and when the
// primary mouse button goes down, but its firing launches nothing, so the sample
// shoots nothing. The game has none in its scenes.
#pragma once

#include <vector>

#include "_InGame/Import/_Pool/Bullet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class Guner : public engine::Behaviour {
  FL_OBJECT(Guner)
 public:
  std::vector<engine::Ref<engine::Transform>> bulletPoints;
  engine::Ref<Bullet> bulletModel;
  float rateFire = 1.0f;

  void Fire();

 protected:
  void Update() override;

 private:
  float time = 0.0f;
};
