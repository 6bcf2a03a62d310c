#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

uint64_t KeyOf(const ColliderProxy* a, const ColliderProxy* b) { return (uint64_t(a->serial) << 32) | b->serial; }

}  // namespace

ContactTracker::Side ContactTracker::SideOf(const ColliderProxy* p) {
  Side s;
  s.collider = p->collider;
  s.ref = p->collider;
  GameObject* go = p->collider->GetGameObject();
  s.object = go;
  if (p->body) {
    Rigidbody* rb = p->body->rigidbody;
    s.body = rb;
    if (rb->GetGameObject() != go) s.bodyObject = rb->GetGameObject();
  }
  return s;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  found_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // A pair whose layers stopped colliding may keep its manifold until Bullet drops it.
    if (!PairAllowed(o0, o1, collides_)) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderProxy* c0 = ColliderOf(o0, first.m_index0);
    ColliderProxy* c1 = ColliderOf(o1, first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool trigger = c0->trigger || c1->trigger;
    bool overlapping = !trigger;
    for (int k = 0; k < points && !overlapping; ++k) overlapping = m->getContactPoint(k).getDistance() <= 0.0f;
    const bool aIsBody0 = c0->serial < c1->serial;
    ColliderProxy* a = aIsBody0 ? c0 : c1;
    ColliderProxy* b = aIsBody0 ? c1 : c0;
    found_.push_back({KeyOf(a, b), a, b, trigger, overlapping, m, aIsBody0});
  }
  // Stable: manifolds of one pair keep Bullet's order, which is the same run after run.
  std::stable_sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });

  events_.clear();
  contacts_.clear();
  next_.clear();
  size_t old = 0, cur = 0;
  while (old < touching_.size() || cur < found_.size()) {
    // The next pair of this step that touches, with its run of manifolds.
    size_t end = cur;
    bool touches = false;
    while (end < found_.size() && found_[end].key == found_[cur].key) touches |= found_[end++].overlapping;
    if (cur < found_.size() && !touches) {
      cur = end;
      continue;
    }
    const bool haveNew = cur < found_.size();
    const bool haveOld = old < touching_.size();
    if (haveOld && (!haveNew || touching_[old].key < found_[cur].key)) {
      AddEvent(kExit, touching_[old], nullptr, nullptr);
      ++old;
      continue;
    }
    const Found& f = found_[cur];
    Touch t{f.key, f.a, f.b, f.trigger};
    const bool stays = haveOld && touching_[old].key == f.key;
    AddEvent(stays ? kStay : kEnter, t, &found_[cur], &found_[0] + end);
    next_.push_back(t);
    if (stays) ++old;
    cur = end;
  }
  touching_.swap(next_);
  // Exits first, so that a collider passing from one trigger into the next hears of
  // leaving the first before it enters the second; then entries, then stays.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.phase < y.phase; });
}

void ContactTracker::AddEvent(Phase phase, const Touch& t, const Found* first, const Found* last) {
  Event e{phase, t.trigger, SideOf(t.a), SideOf(t.b)};
  if (!t.trigger && first) {
    e.firstContact = static_cast<uint32_t>(contacts_.size());
    for (const Found* f = first; f != last; ++f)
      for (int k = 0; k < f->manifold->getNumContacts(); ++k) {
        const btManifoldPoint& p = f->manifold->getContactPoint(k);
        // Bullet's normal points from body 1 to body 0; side a wants it pointing at a.
        Vector3 normal = FromBt(p.m_normalWorldOnB);
        contacts_.push_back({(FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f,
                             f->aIsBody0 ? normal : -normal, p.getDistance()});
      }
    e.contactCount = static_cast<uint32_t>(contacts_.size()) - e.firstContact;
  }
  events_.push_back(std::move(e));
}

void ContactTracker::Dispatch() {
  delivering_ = true;
  for (const Event& e : events_) Deliver(e);
  delivering_ = false;
  DeliverQueued();
}

void ContactTracker::Remove(const ColliderProxy* proxy, bool silent) {
  for (size_t i = 0; i < touching_.size();) {
    const Touch& t = touching_[i];
    if (t.a != proxy && t.b != proxy) {
      ++i;
      continue;
    }
    if (!silent) queued_.push_back(Event{kExit, t.trigger, SideOf(t.a), SideOf(t.b)});
    // A body resting on what goes would sleep on in the air.
    if (const ColliderProxy* other = t.a == proxy ? t.b : t.a; other->body) other->body->body->activate(true);
    touching_.erase(touching_.begin() + static_cast<long>(i));
  }
}

void ContactTracker::DeliverQueued() {
  if (delivering_) return;
  delivering_ = true;
  // Exits may switch off more colliders; a bound keeps a callback loop from hanging.
  for (int round = 0; round < 64 && !queued_.empty(); ++round) {
    std::vector<Event> batch;
    batch.swap(queued_);
    for (const Event& e : batch) Deliver(e);
  }
  queued_.clear();
  delivering_ = false;
}

Behaviour* ContactTracker::AsBehaviour(Component* c) {
  // Each step asks this of every component on a touching object; a dynamic cast across
  // libraries costs string compares, so the answer is kept per registered type.
  const TypeInfo* type = c->GetTypeInfo();
  if (!type) return dynamic_cast<Behaviour*>(c);
  for (const auto& [known, behaviour] : kinds_)
    if (known == type) return behaviour ? static_cast<Behaviour*>(c) : nullptr;
  Behaviour* b = dynamic_cast<Behaviour*>(c);
  kinds_.emplace_back(type, b != nullptr);
  return b;
}

void ContactTracker::Deliver(const Event& e) {
  DeliverTo(e.a, e.b, e, false);
  DeliverTo(e.b, e.a, e, true);
}

void ContactTracker::DeliverTo(const Side& self, const Side& other, const Event& e, bool flip) {
  for (const Ref<GameObject>* holder : {&self.object, &self.bodyObject}) {
    GameObject* go = holder->Get();
    if (!go || !go->ActiveInHierarchy()) continue;
    receivers_.clear();
    for (const auto& c : go->Components())
      if (Behaviour* b = AsBehaviour(c.get()); b && b->IsAlive()) receivers_.emplace_back(b);
    for (const Ref<Behaviour>& r : receivers_) {
      // An entry or a stay is dropped once either collider is gone; an exit still reaches
      // the side that is left.
      if (e.phase != kExit && (!self.ref || !other.ref)) return;
      Behaviour* b = r.Get();
      if (b && b->GetGameObject()->ActiveInHierarchy()) Call(b, other, e, flip);
    }
  }
}

void ContactTracker::Call(Behaviour* b, const Side& other, const Event& e, bool flip) {
  if (e.trigger) {
    switch (e.phase) {
      case kEnter:
        b->OnTriggerEnter(other.collider);
        break;
      case kStay:
        b->OnTriggerStay(other.collider);
        break;
      case kExit:
        b->OnTriggerExit(other.collider);
        break;
    }
    return;
  }
  collision_.collider = other.collider;
  collision_.rigidbody = other.body.Get();
  collision_.contacts.assign(contacts_.begin() + e.firstContact, contacts_.begin() + e.firstContact + e.contactCount);
  if (flip)
    for (ContactPoint& c : collision_.contacts) c.normal = -c.normal;
  switch (e.phase) {
    case kEnter:
      b->OnCollisionEnter(collision_);
      break;
    case kStay:
      b->OnCollisionStay(collision_);
      break;
    case kExit:
      b->OnCollisionExit(collision_);
      break;
  }
}

}  // namespace engine
