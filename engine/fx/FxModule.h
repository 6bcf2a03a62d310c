// The effects module: advances every active particle system once a frame, after
// Update and the routines, on the scaled frame clock, and hands its live particles to
// the renderer as camera-facing quads (billboards) for this frame's cameras; headless
// runs record them like any other draw. Systems with a UIParticle are drawn by their
// canvas instead.
#pragma once

#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleSystem;
class RenderModule;

class FxModule : public Module {
 public:
  // Particles are drawn through `render`; without one they are only simulated.
  explicit FxModule(RenderModule* render);
  ~FxModule() override;
  const char* Name() const override { return "fx"; }
  void AfterUpdate(float dt) override;

  // The module of the current runtime, or null.
  static FxModule* Current();
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  size_t SystemCount() const { return systems_.size(); }

 private:
  // Queues the live particles of `system` as billboards in world space.
  static void Draw(const ParticleSystem& system);

  RenderModule* render_;
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
