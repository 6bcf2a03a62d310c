// Helpers of the physics tests: a behaviour that writes down every contact callback it
// gets, one that moves its object at a steady speed in the fixed step, and makers of the
// objects the tests put together.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Entries read "TriggerEnter:Other", "CollisionStay:Other", ...; Other is the name of the
// other collider's object.
class ContactLog : public Behaviour {
  FL_OBJECT(ContactLog)
 public:
  std::vector<std::string> entries;
  std::vector<ContactPoint> lastContacts;
  // Runs after each entry is written, inside the callback.
  std::function<void(const std::string& entry)> onEntry;

  int Count(const std::string& entry) const;
  int CountPrefix(const std::string& prefix) const;
  void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastContacts = c.contacts;
    Note("CollisionEnter", c.collider);
  }
  void OnCollisionStay(const Collision& c) override {
    lastContacts = c.contacts;
    Note("CollisionStay", c.collider);
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

 private:
  void Note(const char* what, Collider* other);
};

// Moves its object by `velocity` every fixed step (kinematic bodies, statics).
class Mover : public Behaviour {
  FL_OBJECT(Mover)
 public:
  Vector3 velocity{0.0f};

 protected:
  void FixedUpdate() override;
};

HarnessOptions PhysicsAssets();

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                    const std::string& layer = "Default");
GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius, bool trigger = false);
// A body on `go`: kinematic or dynamic, without gravity unless asked.
Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = false);

}  // namespace physics_test
