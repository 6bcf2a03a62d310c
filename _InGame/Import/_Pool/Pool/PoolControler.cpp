#include "_InGame/Import/_Pool/Pool/PoolControler.h"

#include "_InGame/Import/_Pool/Pool/ParticlePool.h"
#include "_InGame/Import/_Pool/Pool/SimplePool.h"
#include "engine/core/Runtime.h"

using namespace engine;

FL_REGISTER(PoolControler, Behaviour);
void PoolControler::Reflect(FieldBuilder<PoolControler>& f) {
  f.Field("Pool", &PoolControler::Pool).Field("Particle", &PoolControler::Particle);
}

void PoolControler::Awake() {
  // A row without a template logs its holder's name and is skipped; the rest still load.
  for (const PoolAmount& row : Pool) SimplePool::Preload(row.model.Get(), row.amount, row.root.Get(), row.collect);
  // Each particle type belongs to one row: a second row of a type is refused, and the
  // refusal ends the list there.
  for (const ParticleAmount& row : Particle) {
    ParticlePool::Preload(row.model.Get(), row.amount, row.root.Get());
    if (!ParticlePool::Shortcut(row.particleType, row.model.Get())) break;
  }
}

Transform* PoolControler::HolderInScene(const std::string& name) {
  if (PoolControler* controller = FindObjectOfType<PoolControler>()) return controller->GetTransform();
  return GameObject::Create(name)->GetTransform();
}
