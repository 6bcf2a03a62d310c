#include "engine/fx/FxModule.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "engine/core/ModuleRegistry.h"

namespace engine {

static const ModuleRegistrar kFxModule({80, "fx", [](const HostOptions&) -> std::unique_ptr<Module> {
                                          return std::make_unique<FxModule>();
                                        }});

FxModule::FxModule() { current_ = this; }

FxModule::~FxModule() {
  if (current_ == this) current_ = nullptr;
}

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
}

}  // namespace engine
