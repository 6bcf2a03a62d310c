#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kAll = btBroadphaseProxy::AllFilter;
// Bullet's defaults (0.8 m/s) would put a slowly rolling body to sleep.
constexpr float kSleepLinear = 0.1f, kSleepAngular = 0.1f;

bool Finite(const Matrix4x4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bit for bit: every collider is checked every step, so this stays inline.
bool Same(const Matrix4x4& a, const Matrix4x4& b) {
  uint64_t x[8], y[8];
  std::memcpy(x, &a, sizeof(x));
  std::memcpy(y, &b, sizeof(y));
  uint64_t diff = 0;
  for (int i = 0; i < 8; ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}

// Narrow phase only for pairs whose layers collide; the layer matrix can change at run time.
class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const uint32_t* collides)
      : btCollisionDispatcher(config), collides_(collides) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && PairAllowed(a, b, collides_);
  }

 private:
  const uint32_t* collides_;
};

// Pairs that can never touch (static against static, two parts of one body) are never made.
class OverlapFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    int l0 = 0, l1 = 0;
    return BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject), l0) !=
           BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject), l1);
  }
};

class CleanAllPairs final : public btOverlapCallback {
 public:
  CleanAllPairs(btOverlappingPairCache* cache, btDispatcher* dispatcher) : cache_(cache), dispatcher_(dispatcher) {}
  bool processOverlap(btBroadphasePair& pair) override {
    cache_->cleanOverlappingPair(pair, dispatcher_);
    return false;
  }

 private:
  btOverlappingPairCache* cache_;
  btDispatcher* dispatcher_;
};

// The nearest hit that passes the mask and trigger rules and whose collider does not
// hold the ray's origin.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const Vector3& origin, LayerMask mask, bool hitTriggers)
      : origin_(origin), mask_(mask), hitTriggers_(hitTriggers) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kBodyTag) {
      // Its parts are judged one by one as they are hit; a body none of whose parts the
      // ray may hit (a racer's, for a ray at the walls) is not cast against at all.
      const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
      return std::any_of(b->solids.begin(), b->solids.end(), [this](const ColliderProxy* p) { return Accepts(p); });
    }
    auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
    return p && Accepts(p);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a body's compound Bullet puts the child's index in the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    ColliderProxy* p = ColliderOf(r.m_collisionObject, child);
    if (!p || !Accepts(p) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    if (p->collider->WorldShape().Contains(origin_)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = p;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  ColliderProxy* best = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  bool Accepts(const ColliderProxy* p) const { return mask_.Contains(p->layer) && (hitTriggers_ || !p->trigger); }
  Vector3 origin_;
  LayerMask mask_;
  bool hitTriggers_;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  BodyProxy* FindBody(const Collider* c) const;
  void Place(ColliderProxy* p);
  void MakeOwnObject(ColliderProxy* p);
  void RemoveFromBullet(ColliderProxy* p);
  void Requeue(ColliderProxy* p);
  std::unique_ptr<ColliderProxy> Erase(ColliderProxy* p);
  void SyncBody(BodyProxy* b, bool layersChanged);
  void SyncCollider(ColliderProxy* p, bool layersChanged);
  void RebuildShape(BodyProxy* b);
  void UpdateMass(BodyProxy* b);
  void ApplyBodySettings(BodyProxy* b);
  void RemoveBody(BodyProxy* b);
  void WriteBack();
  void CleanPairs(btCollisionObject* o);
  void CleanAllPairsNow();
  void Sync();
  // The collider's pose in its body's frame, from the transforms themselves: taking it
  // from Bullet's pose would feed each step's rounding back into the body's shape.
  btTransform LocalPose(const BodyProxy* b, const ColliderShape& s) const {
    const Quaternion inverse = glm::inverse(b->transform->Rotation());
    const Vector3 position = inverse * (s.position - b->transform->Position());
    return btTransform(ToBt(glm::normalize(inverse * s.rotation)), ToBt(position));
  }

  uint32_t collides[32];
  bool queriesHitTriggers = true;
  OverlapFilter filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<FilteringDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyProxy>> bodies;         // outer bodies first
  std::vector<ColliderProxy*> pending;
  // A sync compares every pose with the last one it gave Bullet; when no transform or
  // layer changed anywhere and no collider or body came, went or changed since the last
  // one, there is nothing to find, and the queries of a frame share one look.
  bool stale = true;
  uint64_t seenMoves = 0, seenLayers = 0;
  uint32_t nextSerial = 1;
  ContactTracker contacts{collides};
};

PhysicsWorld::Impl::Impl() {
  std::fill(std::begin(collides), std::end(collides), 0xFFFFFFFFu);
  // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (over
  // 4 MB, all written when made); a race has a few dozen pairs touching at once. Past
  // the pools Bullet takes memory from the heap, so smaller pools change nothing else.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher = std::make_unique<FilteringDispatcher>(config.get(), collides);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(btVector3(0, -9.81f, 0));
  // The world moves the bounds of what moves; statics are updated when they are moved.
  world->setForceUpdateAllAabbs(false);
  world->getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& p : colliders) {
    contacts.Remove(p.get(), true);
    RemoveFromBullet(p.get());
    p->collider->proxy_ = nullptr;
  }
  for (auto& b : bodies) {
    world->removeRigidBody(b->body.get());
    b->rigidbody->proxy_ = nullptr;
  }
}

// --- membership -------------------------------------------------------------------------

BodyProxy* PhysicsWorld::Impl::FindBody(const Collider* c) const {
  for (Transform* t = c->GetTransform(); t; t = t->Parent())
    if (auto* rb = t->GetGameObject()->GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

void PhysicsWorld::Impl::Place(ColliderProxy* p) {
  Collider* c = p->collider;
  const Transform* t = c->GetTransform();
  const Matrix4x4& m = t->LocalToWorldMatrix();
  p->layer = c->GetGameObject()->Layer();
  if (!Finite(m)) {
    if (!p->reportedBadPose)
      Log::Error("physics: '{}' has a non-finite transform; its collider waits until it is fixed", t->Path());
    p->reportedBadPose = true;
    pending.push_back(p);
    return;
  }
  ColliderShape s = c->ShapeFromMatrix(m, t->Rotation());
  BodyProxy* body = FindBody(c);
  const bool trigger = c->IsTrigger();
  p->body = body;
  p->synced = m;
  p->syncedStamp = t->PoseStamp();
  p->shapeDirty = false;
  p->state = ColliderProxy::State::Inert;
  if (s.kind == ColliderShape::Kind::None) return;
  if (body && !trigger && s.kind == ColliderShape::Kind::Mesh && !body->rigidbody->IsKinematic()) {
    Log::Error("physics: the MeshCollider of '{}' cannot move with a dynamic body; it is left out", t->Path());
    return;
  }
  p->shape = BulletShapes::Make(s);
  if (!p->shape.Get()) return;
  p->placed = s;
  p->trigger = trigger;
  p->state = ColliderProxy::State::Placed;
  if (body && !trigger && s.kind != ColliderShape::Kind::Mesh) {
    p->local = LocalPose(body, s);
    body->solids.push_back(p);
    RebuildShape(body);
    body->body->activate(true);
  } else {
    MakeOwnObject(p);
    if (body) body->attached.push_back(p);
  }
}

void PhysicsWorld::Impl::MakeOwnObject(ColliderProxy* p) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p->shape.Get());
  o->setWorldTransform(PoseOf(p->placed));
  // A body's triggers and meshes follow it as kinematic objects; the rest is static.
  int flags = p->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->setUserPointer(p);
  o->setUserIndex(kColliderTag);
  o->setActivationState(p->body || p->moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world->addCollisionObject(o.get(), kAll, kAll);
  p->object = std::move(o);
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderProxy* p) {
  if (p->state == ColliderProxy::State::Placed) {
    if (p->object) {
      world->removeCollisionObject(p->object.get());
      p->object.reset();
    }
    if (BodyProxy* b = p->body) {
      if (p->child >= 0) {
        b->solids.erase(std::find(b->solids.begin(), b->solids.end(), p));
        RebuildShape(b);
        b->body->activate(true);
      } else {
        std::erase(b->attached, p);
      }
    }
  }
  p->shape = {};
  p->body = nullptr;
  p->child = -1;
  p->state = ColliderProxy::State::Pending;
}

void PhysicsWorld::Impl::Requeue(ColliderProxy* p) {
  stale = true;
  contacts.Remove(p, false);
  RemoveFromBullet(p);
  if (std::find(pending.begin(), pending.end(), p) == pending.end()) pending.push_back(p);
}

std::unique_ptr<ColliderProxy> PhysicsWorld::Impl::Erase(ColliderProxy* p) {
  std::erase(pending, p);
  auto it = std::find_if(colliders.begin(), colliders.end(), [p](const auto& u) { return u.get() == p; });
  std::unique_ptr<ColliderProxy> owned = std::move(*it);
  colliders.erase(it);
  return owned;
}

// --- bodies -----------------------------------------------------------------------------

void PhysicsWorld::Impl::RebuildShape(BodyProxy* b) {
  const btTransform objectPose = b->ObjectPose();
  btRigidBody* body = b->body.get();
  btCollisionShape* before = body->getCollisionShape();
  btCompoundShape* c = b->compound.get();
  for (int i = c->getNumChildShapes() - 1; i >= 0; --i) c->removeChildShapeByIndex(i);
  btCollisionShape* shape = c;
  b->shift = btTransform::getIdentity();
  if (b->solids.size() == 1) {
    // The common body, one capsule or box: Bullet handles it faster without a compound.
    b->solids[0]->child = 0;
    shape = b->solids[0]->shape.Get();
    b->shift = b->solids[0]->local;
  } else {
    for (size_t i = 0; i < b->solids.size(); ++i) {
      b->solids[i]->child = static_cast<int>(i);
      c->addChildShape(b->solids[i]->local, b->solids[i]->shape.Get());
    }
  }
  body->setCollisionShape(shape);
  // The object stays where it is; only the frame Bullet keeps it in may move.
  const btTransform pose = objectPose * b->shift;
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  UpdateMass(b);
  // Collision algorithms are chosen by shape: pairs made for the old one go.
  if (shape != before) CleanPairs(body);
  world->updateSingleAabb(body);
}

void PhysicsWorld::Impl::UpdateMass(BodyProxy* b) {
  btRigidBody* body = b->body.get();
  const Rigidbody* rb = b->rigidbody;
  if (rb->isKinematic_) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (!b->solids.empty()) body->getCollisionShape()->calculateLocalInertia(rb->mass_, inertia);
    body->setMassProps(rb->mass_, inertia);
  }
  // A zero mass makes Bullet mark the body static; ours are never static.
  body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  body->updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyProxy* b) {
  const Rigidbody* rb = b->rigidbody;
  btRigidBody* body = b->body.get();
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb->isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  UpdateMass(b);
  if (rb->isKinematic_) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  if (rb->useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world->getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  using C = RigidbodyConstraints;
  const C& c = rb->constraints_;
  auto free = [&](uint32_t bit) { return c.Has(bit) ? 0.0f : 1.0f; };
  const btVector3 linear(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ));
  const btVector3 angular(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ));
  body->setLinearFactor(linear);
  body->setAngularFactor(angular);
  // Bullet applies the factors to impulses only; a frozen axis loses its velocity too.
  body->setLinearVelocity(body->getLinearVelocity() * linear);
  body->setAngularVelocity(body->getAngularVelocity() * angular);
}

void PhysicsWorld::Impl::RemoveBody(BodyProxy* b) {
  // Its colliders wait to be placed again: as statics, or with a body further up.
  std::vector<ColliderProxy*> parts = b->solids;
  parts.insert(parts.end(), b->attached.begin(), b->attached.end());
  for (auto& p : colliders)
    if (p->state == ColliderProxy::State::Inert && p->body == b) parts.push_back(p.get());
  for (ColliderProxy* p : parts) Requeue(p);
  world->removeRigidBody(b->body.get());
  b->rigidbody->proxy_ = nullptr;
  auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& u) { return u.get() == b; });
  bodies.erase(it);
}

// --- per step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::CleanPairs(btCollisionObject* o) {
  if (o->getBroadphaseHandle()) world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
}

void PhysicsWorld::Impl::CleanAllPairsNow() {
  CleanAllPairs clean(world->getPairCache(), dispatcher.get());
  world->getPairCache()->processAllOverlappingPairs(&clean, dispatcher.get());
}

void PhysicsWorld::Impl::SyncBody(BodyProxy* b, bool layersChanged) {
  Transform* t = b->transform;
  if (int layer = layersChanged ? t->GetGameObject()->Layer() : b->layer; layer != b->layer) {
    b->layer = layer;
    CleanPairs(b->body.get());
    b->body->activate(true);
  }
  if (t->PoseStamp() == b->syncedStamp) return;
  const Matrix4x4& m = t->LocalToWorldMatrix();
  if (Same(m, b->synced)) {
    b->syncedStamp = t->PoseStamp();
    return;
  }
  if (!Finite(m)) {
    if (!b->reportedBadPose) Log::Error("physics: '{}' has a non-finite transform; its body stays put", t->Path());
    b->reportedBadPose = true;
    return;
  }
  const btTransform pose = btTransform(ToBt(t->Rotation()), ToBt(Vector3(m[3]))) * b->shift;
  btRigidBody* body = b->body.get();
  body->setWorldTransform(pose);
  // A dynamic body is teleported. A kinematic one keeps its previous pose as the start of
  // the step, so that Bullet gives it the velocity of the move and it pushes what it meets.
  if (!b->rigidbody->isKinematic_) {
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
  }
  world->updateSingleAabb(body);
  b->synced = m;
  b->syncedStamp = t->PoseStamp();
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy* p, bool layersChanged) {
  const Transform* t = p->transform;
  if (int layer = layersChanged ? t->GetGameObject()->Layer() : p->layer; layer != p->layer) {
    p->layer = layer;
    if (p->object) CleanPairs(p->object.get());
    if (p->body) p->body->body->activate(true);
  }
  if (!p->shapeDirty && t->PoseStamp() == p->syncedStamp) return;
  const Matrix4x4& m = t->LocalToWorldMatrix();
  if (!p->shapeDirty && Same(m, p->synced)) {
    p->syncedStamp = t->PoseStamp();
    return;
  }
  if (!Finite(m)) {
    if (!p->reportedBadPose) Log::Error("physics: '{}' has a non-finite transform; its collider stays put", t->Path());
    p->reportedBadPose = true;
    return;
  }
  ColliderShape s = p->collider->ShapeFromMatrix(m, t->Rotation());
  p->synced = m;
  p->syncedStamp = t->PoseStamp();
  p->shapeDirty = false;
  if (s.kind != p->placed.kind) {
    Requeue(p);  // it became (or stopped being) something physics cannot take
    return;
  }
  const bool resized = !s.SameSize(p->placed);
  BulletShape replaced;  // the old shape lives until Bullet lets go of it
  if (resized && !BulletShapes::Resize(p->shape, p->placed, s)) {
    replaced = std::move(p->shape);
    p->shape = BulletShapes::Make(s);
  }
  if (p->object) {
    if (replaced.Get()) {
      // Collision algorithms may hold on to the old shape: the pairs start afresh.
      p->object->setCollisionShape(p->shape.Get());
      CleanPairs(p->object.get());
    }
    p->object->setWorldTransform(PoseOf(s));
    if (!p->body && !p->moving) {
      // A static that moves is kept awake, so that sleeping bodies notice it.
      p->moving = true;
      p->object->forceActivationState(DISABLE_DEACTIVATION);
    }
    world->updateSingleAabb(p->object.get());
  } else if (BodyProxy* b = p->body) {
    const btTransform local = LocalPose(b, s);
    // Its object moved with the body (a teleport): nothing changed between the two.
    const bool shifted = !(local.getOrigin() - p->local.getOrigin()).fuzzyZero() ||
                         !(local.getBasis().getRow(0) - p->local.getBasis().getRow(0)).fuzzyZero() ||
                         !(local.getBasis().getRow(1) - p->local.getBasis().getRow(1)).fuzzyZero();
    if (resized || shifted) {
      p->local = local;
      if (resized || b->solids.size() == 1)
        RebuildShape(b);
      else
        b->compound->updateChildTransform(p->child, p->local, true);
      world->updateSingleAabb(b->body.get());
      b->body->activate(true);
    }
  }
  p->placed = s;
}

void PhysicsWorld::Impl::Sync() {
  if (!stale && pending.empty() && seenMoves == Transform::ChangeCount() &&
      seenLayers == GameObject::LayerChangeCount()) {
    contacts.DeliverQueued();
    return;
  }
  // Taken before the poses are read: a change made from here on is seen by the next sync.
  // Layers are looked up only when some object changed its layer since the last sync.
  stale = false;
  seenMoves = Transform::ChangeCount();
  const bool layersChanged = seenLayers != GameObject::LayerChangeCount();
  seenLayers = GameObject::LayerChangeCount();
  for (auto& b : bodies) SyncBody(b.get(), layersChanged);
  if (!pending.empty()) {
    std::vector<ColliderProxy*> batch;
    batch.swap(pending);
    for (ColliderProxy* p : batch)
      if (p->state == ColliderProxy::State::Pending) Place(p);
  }
  // Most colliders stand still between two syncs: the stamp says so without a call.
  for (auto& owned : colliders) {
    ColliderProxy* p = owned.get();
    if (p->state != ColliderProxy::State::Placed ||
        (!layersChanged && !p->shapeDirty && p->transform->PoseStamp() == p->syncedStamp))
      continue;
    SyncCollider(p, layersChanged);
  }
  contacts.DeliverQueued();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    btRigidBody* body = b->body.get();
    if (b->rigidbody->isKinematic_ || !body->isActive()) continue;
    const btTransform pose = b->ObjectPose();
    Vector3 position = FromBt(pose.getOrigin());
    if (!Finite(position)) continue;
    Transform* t = b->transform;
    t->SetPositionAndRotation(position, FromBt(pose.getRotation()));
    b->synced = t->LocalToWorldMatrix();
    b->syncedStamp = t->PoseStamp();
    // Its parts moved with it; only what the game changes from here on is news.
    for (ColliderProxy* s : b->solids) {
      s->synced = s->transform->LocalToWorldMatrix();
      s->syncedStamp = s->transform->PoseStamp();
    }
  }
}

// --- the module -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

void PhysicsWorld::Configure(const AssetDatabase& assets) {
  if (!assets.Project().contains("physics")) return;
  const Json& settings = assets.Project()["physics"];
  if (!settings.is_object()) {
    Log::Error("project file: \"physics\" must be an object; physics keeps its defaults");
    return;
  }
  if (settings.contains("gravity")) {
    const Json& g = settings["gravity"];
    if (g.is_array() && g.size() == 3 && g[0].is_number() && g[1].is_number() && g[2].is_number())
      SetGravity({g[0].get<float>(), g[1].get<float>(), g[2].get<float>()});
    else
      Log::Error("project file: physics \"gravity\" must be three numbers");
  }
  if (settings.contains("queriesHitTriggers")) {
    if (settings["queriesHitTriggers"].is_boolean())
      impl_->queriesHitTriggers = settings["queriesHitTriggers"].get<bool>();
    else
      Log::Error("project file: physics \"queriesHitTriggers\" must be true or false");
  }
  if (settings.contains("ignoreCollisions")) {
    const Json& list = settings["ignoreCollisions"];
    for (const Json& pair : list.is_array() ? list : Json::array()) {
      int a = -1, b = -1;
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        a = LayerMask::NameToLayer(pair[0].get<std::string>());
        b = LayerMask::NameToLayer(pair[1].get<std::string>());
      }
      if (a < 0 || b < 0)
        Log::Error("project file: physics \"ignoreCollisions\" entry {} needs two known layer names", pair.dump());
      else
        IgnoreLayerCollision(a, b, true);
    }
    if (!list.is_array()) Log::Error("project file: physics \"ignoreCollisions\" must be a list of layer pairs");
  }
}

PhysicsWorld::~PhysicsWorld() { impl_.reset(); }

PhysicsWorld* PhysicsWorld::Current() { return Runtime::CurrentModule<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.Sync();
  // A zero sub-step count makes Bullet take exactly one step of dt.
  w.world->stepSimulation(dt, 0, dt);
  w.WriteBack();
  w.contacts.Collect(*w.dispatcher);
  w.contacts.Dispatch();
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  impl_->stale = true;
  // What goes with the scene leaves without callbacks: its objects are on their way out.
  Impl& w = *impl_;
  for (size_t i = w.colliders.size(); i-- > 0;) {
    ColliderProxy* p = w.colliders[i].get();
    if (p->collider->GetGameObject()->GetScene() != &scene) continue;
    w.contacts.Remove(p, true);
    w.RemoveFromBullet(p);
    p->collider->proxy_ = nullptr;
    w.Erase(p);
  }
  for (size_t i = w.bodies.size(); i-- > 0;) {
    BodyProxy* b = w.bodies[i].get();
    if (b->rigidbody->GetGameObject()->GetScene() == &scene) w.RemoveBody(b);
  }
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, bool hitTriggers) {
  hit = RaycastHit{};
  const float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f)) return false;
  const Vector3 dir = direction / length;
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  impl_->Sync();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(origin, mask, hitTriggers);
  impl_->world->rayTest(from, to, cb);
  if (!cb.best) return false;
  hit.distance = cb.m_closestHitFraction * distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  hit.collider = cb.best->collider;
  return true;
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  if (!Finite(gravity)) {
    Log::Error("physics: gravity must be finite");
    return;
  }
  impl_->world->setGravity(ToBt(gravity));
  // Bullet only tells the bodies that are awake.
  for (auto& b : impl_->bodies)
    if (b->rigidbody->useGravity_) b->body->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("physics: IgnoreLayerCollision needs layers 0 to 31 (got {} and {})", a, b);
    return;
  }
  auto set = [ignore](uint32_t& bits, int layer) { bits = ignore ? bits & ~(1u << layer) : bits | (1u << layer); };
  set(impl_->collides[a], b);
  set(impl_->collides[b], a);
  impl_->CleanAllPairsNow();
  // Sleeping bodies would not notice that what held them up is gone.
  for (auto& body : impl_->bodies) body->body->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return !((impl_->collides[a] >> b) & 1u);
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::TouchingPairCount() const { return impl_->contacts.TouchingCount(); }

// --- components -------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  impl_->stale = true;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = c;
  p->transform = c->GetTransform();
  p->serial = impl_->nextSerial++;
  p->layer = c->GetGameObject()->Layer();
  c->proxy_ = p.get();
  impl_->pending.push_back(p.get());
  impl_->colliders.push_back(std::move(p));
}

void PhysicsWorld::Unregister(Collider* c) {
  impl_->stale = true;
  Impl& w = *impl_;
  ColliderProxy* p = c->proxy_;
  // Bookkeeping first: the exits run game code, which may switch this collider on again.
  c->proxy_ = nullptr;
  w.contacts.Remove(p, false);
  w.RemoveFromBullet(p);
  std::unique_ptr<ColliderProxy> owned = w.Erase(p);
  w.contacts.DeliverQueued();
}

void PhysicsWorld::ColliderShapeChanged(Collider* c) {
  impl_->stale = true;
  ColliderProxy* p = c->proxy_;
  p->shapeDirty = true;
  if (p->state == ColliderProxy::State::Inert) {
    impl_->Requeue(p);
    impl_->contacts.DeliverQueued();
  }
}

void PhysicsWorld::ColliderKindChanged(Collider* c) {
  impl_->stale = true;
  impl_->Requeue(c->proxy_);
  impl_->contacts.DeliverQueued();
}

void PhysicsWorld::Register(Rigidbody* rb) {
  impl_->stale = true;
  Impl& w = *impl_;
  auto b = std::make_unique<BodyProxy>();
  BodyProxy* bp = b.get();
  bp->rigidbody = rb;
  Transform* t = rb->GetTransform();
  bp->transform = t;
  for (Transform* up = t->Parent(); up; up = up->Parent()) ++bp->depth;
  bp->layer = rb->GetGameObject()->Layer();
  bp->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, bp->compound.get());
  bp->body = std::make_unique<btRigidBody>(info);
  btRigidBody* body = bp->body.get();
  body->setUserPointer(bp);
  body->setUserIndex(kBodyTag);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  const Matrix4x4& m = t->LocalToWorldMatrix();
  if (Finite(m)) {
    btTransform pose(ToBt(t->Rotation()), ToBt(Vector3(m[3])));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
  }
  bp->synced = m;
  bp->syncedStamp = t->PoseStamp();
  w.ApplyBodySettings(bp);
  w.world->addRigidBody(body, kAll, kAll);
  w.ApplyBodySettings(bp);  // adding resets gravity and activation
  if (!rb->isKinematic_) {
    body->setLinearVelocity(ToBt(rb->velocity_));
    body->setAngularVelocity(ToBt(rb->angularVelocity_));
  }
  rb->proxy_ = bp;
  auto at = std::upper_bound(w.bodies.begin(), w.bodies.end(), bp->depth,
                             [](int depth, const auto& u) { return depth < u->depth; });
  w.bodies.insert(at, std::move(b));
  // Colliders below that stood on their own (or moved with a body further up) move over.
  for (Collider* c : rb->GetGameObject()->GetComponentsInChildren<Collider>(true))
    if (c->proxy_) w.Requeue(c->proxy_);
  w.contacts.DeliverQueued();
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  impl_->stale = true;
  Impl& w = *impl_;
  BodyProxy* b = rb->proxy_;
  if (!rb->isKinematic_) {
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  w.RemoveBody(b);
  w.contacts.DeliverQueued();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb, bool kindChanged) {
  impl_->stale = true;
  Impl& w = *impl_;
  BodyProxy* b = rb->proxy_;
  if (!kindChanged) {
    w.ApplyBodySettings(b);
    return;
  }
  // Switching between dynamic and kinematic: Bullet files the two kinds apart.
  w.world->removeRigidBody(b->body.get());
  w.ApplyBodySettings(b);
  w.world->addRigidBody(b->body.get(), kAll, kAll);
  w.ApplyBodySettings(b);
  // A mesh may move with a kinematic body only: its meshes are placed anew.
  std::vector<ColliderProxy*> meshes;
  for (ColliderProxy* p : b->attached)
    if (p->placed.kind == ColliderShape::Kind::Mesh && !p->trigger) meshes.push_back(p);
  for (auto& p : w.colliders)
    if (p->state == ColliderProxy::State::Inert && p->body == b) meshes.push_back(p.get());
  for (ColliderProxy* p : meshes) w.Requeue(p);
  w.contacts.DeliverQueued();
}

}  // namespace engine
