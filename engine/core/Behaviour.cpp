/*
 * Connects a behaviour's switch, per-frame steps and routines to the current Runtime. Without a
 * runtime, SetEnabled still records the flag, but starting a routine or task returns an empty
 * handle.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

FL_REGISTER(Behaviour, Component);
void Behaviour::Reflect(FieldBuilder<Behaviour>& f) { f.Field("enabled", &Behaviour::enabled_); }

Behaviour::~Behaviour() = default;

void Behaviour::Update() { MarkStepUnused(Runtime::kUpdate); }
void Behaviour::FixedUpdate() { MarkStepUnused(Runtime::kFixed); }
void Behaviour::LateUpdate() { MarkStepUnused(Runtime::kLate); }

// The step number serves both as list index and as bit position: step 2 sets bit value 4 in
// unused_.
void Behaviour::MarkStepUnused(int which) {
  // Marked first: the runtime never lists this step again for this behaviour.
  unused_ |= static_cast<uint8_t>(1u << which);
  if (Runtime* rt = Runtime::Current()) rt->RemoveFromList(this, static_cast<Runtime::List>(which));
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the runtime refreshes against the new state; a behaviour
  // no longer alive is not refreshed.
  if (Runtime* rt = Runtime::Current(); rt && IsAlive()) rt->RefreshComponent(this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  Runtime* rt = Runtime::Current();
  if (!rt || !IsAlive()) return {};
  // Only the object's activity matters here, so a switched-off behaviour on an active object can
  // still start coroutines.
  if (!GetGameObject()->ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is inactive", GetGameObject()->Name());
    return {};
  }
  return rt->Routines().Start(std::move(routine), this, true);
}

Coroutine Behaviour::StartTask(Routine task) {
  Runtime* rt = Runtime::Current();
  if (!rt || !IsAlive()) return {};
  return rt->Routines().Start(std::move(task), this, false);
}

void Behaviour::StopCoroutine(Coroutine handle) {
  if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  // The true matches what StartCoroutine passes to Start; StartTask passes false.
  if (Runtime* rt = Runtime::Current()) rt->Routines().StopOwnedBy(this, true);
}

}  // namespace engine
