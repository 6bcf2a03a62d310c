#include "_InGame/Scripts/CoinEffect/ParticleControl.h"

#include <algorithm>
#include <vector>

#include "_InGame/Scripts/Controller/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

FL_REGISTER(ParticleControl, Behaviour);
void ParticleControl::Reflect(FieldBuilder<ParticleControl>& f) {
  f.Field("releaseCoinsSound", &ParticleControl::releaseCoinsSound)
      .Field("coinSound", &ParticleControl::coinSound)
      .Field("pTime", &ParticleControl::pTime)
      .Field("waitBeforeMove", &ParticleControl::waitBeforeMove);
}

bool ParticleControl::IsPlaying() const {
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  return system && system->IsPlaying();
}

void ParticleControl::PlayControlledParticles(Vector2 pos, RectTransform* targetUI, int particleCount, float time) {
  ParticleSystem* system = GetComponent<ParticleSystem>();
  if (!system || !targetUI || particleCount <= 0) {
    Log::Error("ParticleControl on '{}': {}; no coins fly", GetGameObject()->Name(),
               !system     ? "no particle system"
               : !targetUI ? "no target"
                           : "no coins asked for");
    return;
  }
  pTime = std::max(0.0f, time);
  ParticleBurst burst;
  burst.time = 0;
  burst.minCount = burst.maxCount = particleCount;
  if (system->bursts.empty())
    system->bursts.push_back(burst);
  else
    system->bursts[0] = burst;
  Transform* tf = GetTransform();
  tf->SetPosition(Vector3(pos.x, pos.y, 0));
  const Vector3 local = tf->LocalPosition();
  tf->SetLocalPosition(Vector3(local.x, local.y, 0));
  StartCoroutine(IEPlayControlledParticles(Ref<ParticleSystem>(system), Ref<RectTransform>(targetUI), particleCount));
}

Routine ParticleControl::IEPlayControlledParticles(Ref<ParticleSystem> system, Ref<RectTransform> targetUI,
                                                   int particleCount) {
  fountainSoundPlayed = false;
  if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX("CoinBag", true);
  system->Play();
  co_await WaitForSeconds{waitBeforeMove};
  if (!system) co_return;

  // One record per coin alive now: a burst the cap cut short has fewer than asked.
  const Matrix4x4 toWorld = system->SimulationToWorld();
  const Matrix4x4 toSim = glm::inverse(toWorld);
  std::vector<ParticleSystem::Particle> particles;
  const int alive = system->GetParticles(particles);
  if (alive != particleCount)
    Log::Warning("ParticleControl on '{}': {} coins alive of {}; the flight follows the live ones",
                 GetGameObject()->Name(), alive, particleCount);
  std::vector<Vector3> starts(static_cast<size_t>(alive));
  std::vector<bool> arrived(static_cast<size_t>(alive), false);
  for (int i = 0; i < alive; ++i) starts[size_t(i)] = Vector3(toWorld * glm::vec4(particles[size_t(i)].position, 1.0f));

  // This run's own clock: a second run on the same system does not shorten this one.
  float timer = 0;
  bool stopped = false;
  // The run ends once the system no longer plays: stopped by this run after its second of
  // steering (the landed coins linger hidden until their lifetime ends), or by anything else.
  while (system && system->IsPlaying() && !stopped && targetUI) {
    const Vector3 targetWorld = targetUI->GetTransform()->Position();
    const Vector2 target(targetWorld.x, targetWorld.y);
    const float dt = Time::DeltaTime();
    system->GetParticles(particles);
    // Coins that died before their records end the records there.
    const size_t n = std::min(particles.size(), starts.size());
    for (size_t i = 0; i < n; ++i) {
      ParticleSystem::Particle& particle = particles[i];
      const Vector3 world = Vector3(toWorld * glm::vec4(particle.position, 1.0f));
      const Vector2 p(world.x, world.y);
      const float distance = glm::distance(Vector2(starts[i].x, starts[i].y), target);
      // Each coin covers its own starting distance in pTime; a time of 0 lands it at once.
      const float away = glm::distance(p, target);
      const float maxStep = pTime > 0 ? distance / pTime * dt : away;
      const Vector2 next = away <= maxStep ? target : p + (target - p) * (maxStep / away);
      particle.position = Vector3(toSim * glm::vec4(next.x, next.y, 0.0f, 1.0f));
      particle.velocity = Vector3(0.0f);
      if (away <= 0.05f) {
        particle.color = Color{0, 0, 0, 0};
        if (!arrived[i]) {
          if (!isAddScore) {
            if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX("Coin", false);
            isAddScore = true;
          }
          arrived[i] = true;
        }
        if (coinSound && !fountainSoundPlayed) {
          coinSound->Play();
          fountainSoundPlayed = true;
        }
      }
    }
    system->SetParticles(particles);
    timer += dt * 0.5f;
    if (timer > 0.5f) {
      system->Stop();
      stopped = true;
    }
    co_await NextFrame{};
  }
  if (onControlledParticlesEnded) onControlledParticlesEnded();
}
