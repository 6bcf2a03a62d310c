// One row of a PoolControler's particle list: how many copies of an effect template to
// preload under which holder, and the shortcut the template is registered under.
#pragma once

#include "_InGame/Import/_Pool/Pool/ParticlePool.h"

struct ParticleAmount {
  engine::Ref<engine::Transform> root;
  ParticleType particleType = ParticleType::Hit;
  engine::Ref<engine::ParticleSystem> model;
  int amount = 0;

  static void Reflect(engine::FieldBuilder<ParticleAmount>& f) {
    f.Field("root", &ParticleAmount::root)
        .Field("particleType", &ParticleAmount::particleType)
        .Field("model", &ParticleAmount::model)
        .Field("amount", &ParticleAmount::amount);
  }
};
