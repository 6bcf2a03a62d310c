// ParticleSystem: emits, moves and ages particles on the frame clock, the same in
// headless and windowed runs. The effects module draws the live particles as
// camera-facing quads (with `sprite`, or plain squares) from Particles(),
// CurrentColor/CurrentSize and SimulationToWorld(); game code may read and rewrite
// them (position, colour, remaining lifetime) between frames.
//
// Playing: Play starts a cycle of `duration` seconds (repeated while `looping`) that
// emits `rateOverTime` particles a second plus the bursts. Stop ends the emission; the
// system stays playing until its last particle dies, unless stopped with clearing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/fx/MinMax.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleShape { None, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// A number of particles emitted at `time` seconds into each cycle, repeated `cycles`
// times `interval` seconds apart.
struct ParticleBurst {
  float time = 0.0f;
  int minCount = 30;
  int maxCount = 30;
  int cycles = 1;
  float interval = 0.01f;
  static void Reflect(FieldBuilder<ParticleBurst>& f);
};

// Points of a curve over a particle's life (time 0 at birth, 1 at death), linear between.
struct ColorKey {
  float time = 0.0f;
  Color color;
  static void Reflect(FieldBuilder<ColorKey>& f);
};
struct SizeKey {
  float time = 0.0f;
  float value = 1.0f;
  static void Reflect(FieldBuilder<SizeKey>& f);
};

class ParticleSystem : public Behaviour {
  FL_OBJECT(ParticleSystem)
 public:
  struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    Color color;            // the colour it was born with (the over-life tint multiplies it)
    float size = 1.0f;      // the size it was born with (the over-life curve multiplies it)
    float rotation = 0.0f;  // degrees about the view axis
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  // 0 or below: it dies at the next step
  };

  // Main settings.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startDelay{0.0f};
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMax startRotation{0.0f};
  Color startColor = Color::White();
  float gravityModifier = 0.0f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: particles start in it and fly along +Z (cone, box, none) or outwards (spheres).
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;  // cone half-angle in degrees
  Vector3 shapeBoxSize{1.0f};
  // Over the life of each particle; empty lists leave colour and size as they were born.
  std::vector<ColorKey> colorOverLifetime;
  std::vector<SizeKey> sizeOverLifetime;
  // What each particle shows, tinted by its colour; empty: a plain square.
  Ref<Sprite> sprite;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every live particle; playing goes on.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  // Emitting or with live particles. (Object::IsAlive tells whether the component exists.)
  bool IsBusy() const { return IsEmitting() || !particles_.empty(); }
  // Seconds into the current cycle.
  float Time() const { return static_cast<float>(cycleTime_); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  // The live particles, oldest first, for reading and writing in place.
  std::span<Particle> Particles() { return particles_; }
  std::span<const Particle> Particles() const { return particles_; }
  // Copies the live particles into `out`; returns how many there are.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles by the first `count` of `in` (all when negative).
  void SetParticles(const std::vector<Particle>& in, int count = -1);

  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  // Maps particle positions to the world (identity for world-space systems).
  Matrix4x4 SimulationToWorld() const;

  // Advances the system by `dt` seconds (the fx module calls it once a frame).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart();
  void EmitOver(double from, double to);
  void Spawn(int count);
  float LifeFraction(const Particle& p) const;

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;
  bool playing_ = false;
  bool emitting_ = false;
  double delayLeft_ = 0;
  double cycleTime_ = 0;
  double emitDebt_ = 0;
};

}  // namespace engine

FL_ENUM_NAMES(engine::ParticleShape, "None", "Sphere", "Hemisphere", "Cone", "Box");
FL_ENUM_NAMES(engine::SimulationSpace, "Local", "World");
