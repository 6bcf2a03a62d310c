/*
 * Emits particles, ages and moves them, and derives their current color and size from their age.
 * OnEnable adds the system to the FxModule, which calls Simulate once a frame until OnDisable
 * removes it. Two flags carry the state: emitting_ means that new particles are still being made,
 * while playing_ stays set until the last one has died. Simulate moves the existing particles
 * before it emits, so those it creates are first aged in the next frame.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/FxModule.h"
#include "engine/math/Mathf.h"

namespace engine {

FL_REGISTER(ParticleSystem, Behaviour);
void ParticleSystem::Reflect(FieldBuilder<ParticleSystem>& f) {
  f.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("sprite", &ParticleSystem::sprite);
}

void ParticleBurst::Reflect(FieldBuilder<ParticleBurst>& f) {
  f.Field("time", &ParticleBurst::time)
      .Field("minCount", &ParticleBurst::minCount)
      .Field("maxCount", &ParticleBurst::maxCount)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
}
void ColorKey::Reflect(FieldBuilder<ColorKey>& f) { f.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }
void SizeKey::Reflect(FieldBuilder<SizeKey>& f) { f.Field("time", &SizeKey::time).Field("value", &SizeKey::value); }

namespace {

// Absorbs rounding in summed times, so that a particle or burst due exactly at the end of a step
// is not put off: a debt of 0.99999999 still counts as 1.
constexpr double kEps = 1e-7;
// The engine's gravity, in world units per second squared.
const Vector3 kGravity{0.0f, -9.81f, 0.0f};
// Cycles shorter than this would spin the emission loop for nothing.
constexpr double kMinDuration = 0.05;

// Needs at least one key, in ascending time order; callers test for empty lists. Before the first
// key and after the last the end values hold. Keys (0.2, 1) and (0.6, 3) at t = 0.3 give a weight
// of 0.25 and so 1.5.
template <class Key, class V, class Get>
V EvaluateKeys(const std::vector<Key>& keys, float t, Get get, V (*lerp)(const V&, const V&, float)) {
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return lerp(get(keys[i - 1]), get(keys[i]), span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
  return get(keys.back());
}

Color LerpColor(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

template <class F>
void ForEachInChildren(ParticleSystem* self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* ps : self->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}

}  // namespace

void ParticleSystem::OnEnable() {
  if (FxModule* m = FxModule::Current()) m->Add(this);
  if (playOnAwake) Play(false);
}

// Only leaves the frame loop: particles, cycle time and flags keep their values while disabled.
void ParticleSystem::OnDisable() {
  if (FxModule* m = FxModule::Current()) m->Remove(this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachInChildren(this, withChildren, [](ParticleSystem* ps) {
    if (!ps->IsEmitting()) ps->Restart();
  });
}

// Starts a cycle at time 0 with a newly drawn delay. Particles still alive from an earlier run are
// kept.
void ParticleSystem::Restart() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  delayLeft_ = std::max(0.0f, startDelay.Draw());
  burstsFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEachInChildren(this, withChildren, [behavior](ParticleSystem* ps) {
    ps->emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
      ps->particles_.clear();
      ps->playing_ = false;
    } else if (ps->particles_.empty()) {
      ps->playing_ = false;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachInChildren(this, withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

// Works without Play, because Simulate keeps running while there are particles, whatever the flags
// say.
void ParticleSystem::Emit(int count) { Spawn(count); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return ParticleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // A negative count takes the whole vector; the next line still applies the maxParticles limit.
  size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
  n = std::min(n, static_cast<size_t>(std::max(0, maxParticles)));
  particles_.assign(in.begin(), in.begin() + static_cast<long>(n));
}

float ParticleSystem::LifeFraction(const Particle& p) const {
  if (p.startLifetime <= 0) return 1.0f;
  // Runs from 0 at birth to 1 at death: 3 s left of 4 s gives 0.25.
  return Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  Color k = EvaluateKeys(
      colorOverLifetime, LifeFraction(p), [](const ColorKey& c) { return c.color; }, &LerpColor);
  // The key color tints the particle's own color, alpha included, so white keys leave it
  // unchanged.
  return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (sizeOverLifetime.empty()) return p.size;
  return p.size * EvaluateKeys(
                      sizeOverLifetime, LifeFraction(p), [](const SizeKey& s) { return s.value; }, &LerpFloat);
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
  if (simulationSpace == SimulationSpace::World) return Matrix4x4(1.0f);
  return GetTransform()->LocalToWorldMatrix();
}

void ParticleSystem::Spawn(int count) {
  // What exceeds the limit is dropped, not queued: with 90 of 100 alive, a request for 25 makes
  // 10.
  const int room = std::max(0, maxParticles) - ParticleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform* t = GetTransform();
  // Kept below 90 degrees, where the tangent has no finite value.
  const float tanAngle = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.9f) * Mathf::Deg2Rad);
  particles_.reserve(particles_.size() + count);
  for (int i = 0; i < count; ++i) {
    Vector3 pos{0.0f}, dir = vec3::forward;
    switch (shape) {
      case ParticleShape::None:
        break;
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        pos = Random::InsideUnitSphere() * shapeRadius;
        // Folds the back half of the sphere onto the front, so particles start at z >= 0.
        if (shape == ParticleShape::Hemisphere) pos.z = std::fabs(pos.z);
        dir = vec3::Normalized(pos);
        if (dir == vec3::zero) dir = shape == ParticleShape::Sphere ? Random::OnUnitSphere() : vec3::forward;
        break;
      }
      case ParticleShape::Cone: {
        // A point of the base disc; the further out it starts, the more it leans out.
        Vector2 d = Random::InsideUnitCircle();
        pos = Vector3(d.x * shapeRadius, d.y * shapeRadius, 0.0f);
        // With a shapeAngle of 45 a particle at the rim leans out 45 degrees, one at the center
        // goes straight ahead.
        dir = glm::normalize(Vector3(d.x * tanAngle, d.y * tanAngle, 1.0f));
        break;
      }
      case ParticleShape::Box:
        pos = Vector3(Random::Range(-0.5f, 0.5f) * shapeBoxSize.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize.y,
                      Random::Range(-0.5f, 0.5f) * shapeBoxSize.z);
        break;
    }
    Particle p;
    p.velocity = dir * startSpeed.Draw();
    p.position = pos;
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along.
    if (world) {
      p.position = t->TransformPoint(pos);
      p.velocity = t->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = std::max(0.0f, startLifetime.Draw());
    p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitOver(double from, double to) {
  if (!emissionEnabled) return;
  // The fraction is carried over: at 10 per second, a step of 0.25 s owes 2.5, spawns two and
  // leaves 0.5 for the next step.
  emitDebt_ += std::max(0.0f, rateOverTime) * (to - from);
  int n = static_cast<int>(std::floor(emitDebt_ + kEps));
  emitDebt_ -= n;
  if (n > 0) Spawn(n);
  // The list of bursts may have changed size since Restart, and the loop indexes both vectors
  // together.
  if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int cycles = std::max(1, b.cycles);
    // Counts firings instead of comparing with `from`, so one long step catches up. A burst at 0.5
    // with interval 0.2 and three cycles fires twice in a step that ends at 0.75.
    while (burstsFired_[i] < cycles && b.time + burstsFired_[i] * std::max(0.0f, b.interval) <= to + kEps) {
      ++burstsFired_[i];
      int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
      Spawn(lo == hi ? lo : Random::Range(lo, hi + 1));
    }
  }
}

void ParticleSystem::Simulate(float dtIn) {
  if (!playing_ && particles_.empty()) return;
  const double dt = std::max(0.0f, dtIn);
  // Age and move; the dead go, the living keep their order.
  Vector3 g = kGravity * gravityModifier;
  // Gravity points down in the world, so local particles need it turned into the object's own
  // axes.
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.0f)
    g = GetTransform()->InverseTransformDirection(g);
  const float fdt = static_cast<float>(dt);
  // Compacts in place: `out` never passes `i`, so no particle is overwritten before it has been
  // read.
  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.remainingLifetime -= fdt;
    if (p.remainingLifetime <= 0.0f) continue;
    p.velocity += g * fdt;
    p.position += p.velocity * fdt;
    if (out != i) particles_[out] = p;
    ++out;
  }
  particles_.resize(out);

  if (emitting_) {
    double left = dt;
    if (delayLeft_ > 0) {
      double used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    const double cycle = std::max(kMinDuration, static_cast<double>(duration));
    // The first step after Play also fires what is due at time 0.
    while (emitting_ && delayLeft_ <= 0) {
      // Steps are cut at the end of the cycle. With a cycle of 1, a time of 0.9 and 0.25 left,
      // this emits over 0.9 to 1.0, wraps, then emits over 0 to 0.15.
      double step = std::min(left, cycle - cycleTime_);
      EmitOver(cycleTime_, cycleTime_ + step);
      cycleTime_ += step;
      left -= step;
      if (cycleTime_ + kEps < cycle) break;
      if (!looping) {
        emitting_ = false;
        break;
      }
      cycleTime_ = 0;
      burstsFired_.assign(bursts.size(), 0);
      // When the frame ends right on the wrap, bursts due at time 0 wait for the next frame.
      if (left <= kEps) break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
