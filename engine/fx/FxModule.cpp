#include "engine/fx/FxModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UIParticle.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"

namespace engine {

FxModule* FxModule::Current() { return Runtime::CurrentModule<FxModule>(); }

FxModule::FxModule(RenderModule* render) : render_(render) {}

FxModule::~FxModule() = default;

void FxModule::Add(ParticleSystem* system) {
  Ref<ParticleSystem> r(system);
  if (std::find(systems_.begin(), systems_.end(), r) == systems_.end()) systems_.push_back(r);
}

void FxModule::Remove(ParticleSystem* system) {
  Ref<ParticleSystem> r(system);
  std::erase(systems_, r);
}

void FxModule::AfterUpdate(float dt) {
  // Systems enabled while this runs (by game code in a callback) start next frame.
  const size_t n = systems_.size();
  for (size_t i = 0; i < n && i < systems_.size(); ++i)
    if (ParticleSystem* ps = systems_[i].Get()) ps->Simulate(dt);
  std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return r.IsNull(); });
  // Queued after the simulation so that what is drawn is this frame's state; the
  // quads turn to each camera when it draws.
  if (!render_ || render_->Cameras().empty()) return;
  for (const Ref<ParticleSystem>& r : systems_)
    if (const ParticleSystem* ps = r.Get()) Draw(*ps);
}

void FxModule::Draw(const ParticleSystem& ps) {
  // A system drawn inside a canvas is drawn there, in the canvas's order.
  if (ps.ParticleCount() == 0 || ps.GetComponent<UIParticle>()) return;
  const bool world = ps.simulationSpace == SimulationSpace::World;
  const Matrix4x4 toWorld = ps.SimulationToWorld();
  Billboard b;
  b.sprite = ps.sprite.Get();
  for (const ParticleSystem::Particle& p : ps.Particles()) {
    const float size = ps.CurrentSize(p);
    b.color = ps.CurrentColor(p);
    if (size <= 0.0f || b.color.a <= 0.0f) continue;
    b.position = world ? p.position : Vector3(toWorld * Vector4(p.position, 1.0f));
    b.size = {size, size};
    b.rotation = p.rotation;
    Graphics::DrawBillboard(b);
  }
}

}  // namespace engine
