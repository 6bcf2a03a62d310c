/*
 * Builds the objects the physics tests share and records what the engine calls back. Every
 * ContactLog callback ends in Note, which fills the entries that the counters read; Mover shifts
 * its object's transform in the fixed step, without setting any rigidbody velocity.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"

namespace physics_test {

FL_REGISTER(ContactLog, Behaviour);
void ContactLog::Reflect(FieldBuilder<ContactLog>&) {}

FL_REGISTER(Mover, Behaviour);
void Mover::Reflect(FieldBuilder<Mover>& f) { f.Field("velocity", &Mover::velocity); }

// The entry is stored first and the callback gets a local copy, so onEntry may clear entries
// without losing its argument. A null collider is written as "?".
void ContactLog::Note(const char* what, Collider* other) {
  std::string entry = std::string(what) + ":" + (other ? other->GetGameObject()->Name() : "?");
  entries.push_back(entry);
  if (onEntry) onEntry(entry);
}

int ContactLog::Count(const std::string& entry) const {
  return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}

// Searching backwards from position 0 can match only at the start; an empty prefix therefore
// counts every entry.
int ContactLog::CountPrefix(const std::string& prefix) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

// At speed 5, a step of 0.02 s moves the object 0.1.
void Mover::FixedUpdate() { GetTransform()->Translate(velocity * Time::FixedDeltaTime(), true); }

HarnessOptions PhysicsAssets() {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/physics/assets";
  return o;
}

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                    const std::string& layer) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  go->SetLayer(LayerMask::NameToLayer(layer));
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius, bool trigger) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return go;
}

Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(kinematic);
  rb->SetUseGravity(gravity);
  return rb;
}

}  // namespace physics_test
