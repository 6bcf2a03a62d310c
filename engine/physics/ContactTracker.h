// Internal to the physics module: contacts between colliders, followed from step to step.
// After each fixed step it reads Bullet's contact manifolds, compares the pairs that touch
// with those of the step before, and delivers the exits, then the entries, then the stays,
// each in the order of the pairs' registration serials. Each side's callbacks go to the
// behaviours on its collider's object and on its body's object (once per behaviour), on
// active objects only. A pair touches while a manifold has a point; a pair with a trigger
// only while the shapes overlap. A collider that leaves the world gets its exits at once,
// or, when it leaves during a delivery, right after that delivery: callbacks may switch
// colliders off and destroy objects, and what they change takes effect after dispatch.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
struct TypeInfo;

class ContactTracker {
 public:
  // `collides` is the layer matrix (see PairAllowed); it must outlive the tracker.
  explicit ContactTracker(const uint32_t* collides) : collides_(collides) {}

  // Reads the manifolds of the step just run and prepares its events.
  void Collect(btDispatcher& dispatcher);
  // Delivers the prepared events, then any exits queued meanwhile.
  void Dispatch();
  // Ends every pair of a collider that leaves the world. The exits are queued (none when
  // `silent`); DeliverQueued hands them out unless a delivery is running.
  void Remove(const ColliderProxy* proxy, bool silent);
  void DeliverQueued();
  size_t TouchingCount() const { return touching_.size(); }

 private:
  enum Phase : uint8_t { kExit, kEnter, kStay };
  struct Touch {
    uint64_t key;
    ColliderProxy* a;  // the lower serial
    ColliderProxy* b;
    bool trigger;
  };
  struct Found {
    uint64_t key;
    ColliderProxy* a;
    ColliderProxy* b;
    bool trigger;
    bool overlapping;
    const btPersistentManifold* manifold;
    bool aIsBody0;
  };
  // One collider's side of an event, held by handle: callbacks may destroy anything.
  struct Side {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;  // set when the body sits on another object
    Ref<Rigidbody> body;
  };
  struct Event {
    Phase phase;
    bool trigger;
    Side a, b;
    uint32_t firstContact = 0;
    uint32_t contactCount = 0;  // contacts as seen from side a
  };

  static Side SideOf(const ColliderProxy* p);
  void AddEvent(Phase phase, const Touch& t, const Found* first, const Found* last);
  void Deliver(const Event& e);
  void DeliverTo(const Side& self, const Side& other, const Event& e, bool flip);
  void Call(Behaviour* b, const Side& other, const Event& e, bool flip);
  Behaviour* AsBehaviour(Component* c);

  const uint32_t* collides_;
  std::vector<Touch> touching_;  // sorted by key
  std::vector<Found> found_;
  std::vector<Touch> next_;
  std::vector<Event> events_;
  std::vector<Event> queued_;
  std::vector<ContactPoint> contacts_;
  std::vector<Ref<Behaviour>> receivers_;
  std::vector<std::pair<const TypeInfo*, bool>> kinds_;
  Collision collision_;
  bool delivering_ = false;
};

}  // namespace engine
