/*
 * Gives the projectile its velocity in OnInit, which the code that spawns it has to call because
 * SimplePool does not, and ends its flight through OnDespawn.
 */
#include "_InGame/Import/_Pool/Bullet.h"

#include "_InGame/Import/_Pool/Pool/ParticlePool.h"
#include "_InGame/Import/_Pool/Pool/SimplePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(Bullet, GameUnit);
void Bullet::Reflect(FieldBuilder<Bullet>& f) { f.Field("rb", &Bullet::rb); }

void Bullet::OnInit() {
  if (!rb) {
    Log::Error("Bullet on '{}' has no rb to launch", GetGameObject()->Name());
    return;
  }
  // Overwrites the velocity, so none is carried over from an earlier flight.
  rb->SetVelocity(vec3::forward * 5.0f);
}

void Bullet::OnDespawn() { SimplePool::Despawn(this); }

void Bullet::OnTriggerEnter(Collider*) {
  ParticlePool::Play(ParticleType::Hit, TF()->Position(), quat::identity);
  OnDespawn();
}
