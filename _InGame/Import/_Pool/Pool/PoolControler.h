// Preloads unit pools from a list set in the scene, when its object is created.
#pragma once

#include <vector>

#include "_InGame/Import/_Pool/Pool/PoolAmount.h"
#include "engine/core/Behaviour.h"

class PoolControler : public engine::Behaviour {
  FL_OBJECT(PoolControler)
 public:
  std::vector<PoolAmount> Pool;

 protected:
  void Awake() override;
};
