// Preloads the unit pools and then the particle pools (registering their shortcuts)
// from lists set in the scene, when its object is created.
#pragma once

#include <string>
#include <vector>

#include "_InGame/Import/_Pool/Pool/ParticleAmount.h"
#include "_InGame/Import/_Pool/Pool/PoolAmount.h"
#include "engine/core/Behaviour.h"

class PoolControler : public engine::Behaviour {
  FL_OBJECT(PoolControler)
 public:
  std::vector<PoolAmount> Pool;
  std::vector<ParticleAmount> Particle;

  // The holder of pools made on demand: the object of a PoolControler in the scene, or
  // a new object named `name` when there is none.
  static engine::Transform* HolderInScene(const std::string& name);

 protected:
  void Awake() override;
};
