// The coin-fly effect: bursts coins at a screen point, lets them spread for a moment,
// then flies each one straight onto a UI element (the gold counter) in the flight time,
// hiding it as it lands, with the coin sounds, and reports when the run has ended.
//
// Each run keeps its own steering clock and its own per-coin records, sized by the coins
// actually alive when steering starts, so overlapping runs and a burst cut short by the
// particle cap never read past their records. A flight time of 0 lands every coin at once.
#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class ParticleControl : public engine::Behaviour {
  FL_OBJECT(ParticleControl)
 public:
  using OnCoinAdded = std::function<void()>;
  using OnControlledParticlesEnded = std::function<void()>;

  // Kept for screens that may listen; a run does not call it.
  OnCoinAdded onCoinAdded;
  // Run when a run has ended.
  OnControlledParticlesEnded onControlledParticlesEnded;
  // Unused by the flight, which goes by pTime.
  float speed = 0;
  // Unused: the burst sound is "CoinBag" by name.
  engine::Ref<engine::AudioSource> releaseCoinsSound;
  // Played once per run, on the first arrival.
  engine::Ref<engine::AudioSource> coinSound;
  bool fountainSoundPlayed = false;
  // Flight time of a coin from its start to the target, seconds.
  float pTime = 1.0f;
  // Pause between the burst and the start of the flight, seconds.
  float waitBeforeMove = 1.0f;
  // "Coin" has played: it plays only on the first arrival of the component's life.
  bool isAddScore = false;

  void PlayControlledParticles(engine::Vector2 pos, engine::RectTransform* targetUI, int particleCount, float time);
  bool IsPlaying() const;

 private:
  engine::Routine IEPlayControlledParticles(engine::Ref<engine::ParticleSystem> system,
                                            engine::Ref<engine::RectTransform> targetUI, int particleCount);
};
