// Internal to the physics module: what the world keeps for each collider and body it
// holds in Bullet, the rules of which pairs may touch, and value conversions.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyProxy;

// A Bullet shape with what it reads in place (a mesh's scaled vertices and indices).
// Moving it keeps the buffers where they are.
struct BulletShape {
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> shape;  // last: it goes before what it reads

  btCollisionShape* Get() const { return shape.get(); }
};

// Bullet user indices: what a collision object's user pointer points at.
enum ProxyTag : int { kColliderTag = 1, kBodyTag = 2 };

struct ColliderProxy {
  // Pending: registered, not yet in Bullet (placed at the next sync). Inert: it cannot
  // take part as it stands (a broken mesh, a mesh on a dynamic body) until it changes.
  enum class State : uint8_t { Pending, Placed, Inert };

  // Read every step for every collider, so kept together at the front.
  const Transform* transform = nullptr;  // the collider's, looked up once
  // The transform's pose stamp when `synced` was taken: while it holds, the pose has not
  // moved and the matrix need not be read, let alone compared.
  uint64_t syncedStamp = UINT64_MAX;
  Matrix4x4 synced{0.0f};  // the transform's world matrix when last handed over
  int layer = 0;
  State state = State::Pending;
  bool shapeDirty = false;  // a size field changed

  Collider* collider = nullptr;
  uint32_t serial = 0;                             // registration order; orders contact delivery
  BodyProxy* body = nullptr;                       // the body it moves with, null when static
  bool trigger = false;                            // as placed
  int child = -1;                                  // index in the body's compound shape; -1 with an own object
  btTransform local = btTransform::getIdentity();  // pose in its body's frame (compound child)
  BulletShape shape;
  std::unique_ptr<btCollisionObject> object;  // statics, triggers and meshes of bodies
  ColliderShape placed;                       // the shape as last handed to Bullet
  bool moving = false;                        // a static that has moved: kept awake from then on
  bool reportedBadPose = false;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  // A body of one convex collider uses that collider's shape, placed at its centre
  // (`shift` from the object's pose); otherwise its colliders make up `compound`.
  std::unique_ptr<btCompoundShape> compound;
  btTransform shift = btTransform::getIdentity();
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> solids;  // convex colliders, in compound order
  // The pose of the body's object, which Bullet holds shifted to the shape's centre.
  btTransform ObjectPose() const { return body->getWorldTransform() * shift.inverse(); }
  std::vector<ColliderProxy*> attached;  // triggers and meshes: own objects that follow the body
  Matrix4x4 synced{0.0f};
  uint64_t syncedStamp = UINT64_MAX;  // as for a collider
  int layer = 0;
  int depth = 0;  // in the hierarchy: outer bodies are written back before inner ones
  bool reportedBadPose = false;
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform PoseOf(const ColliderShape& s) { return btTransform(ToBt(s.rotation), ToBt(s.position)); }

// The collider behind a collision object; `child` picks the child of a body's compound.
inline ColliderProxy* ColliderOf(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  auto* b = static_cast<BodyProxy*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  return b->solids[child >= 0 && child < static_cast<int>(b->solids.size()) ? child : 0];
}

// Which body a collision object moves with (null: static) and the layer it collides on.
// A body's compound collides on its own object's layer.
inline BodyProxy* BodyOf(const btCollisionObject* o, int& layer) {
  if (o->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    layer = b->layer;
    return b;
  }
  auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
  layer = c->layer;
  return c->body;
}

// Pairs that may touch: at least one side moves with a body, not both with the same one,
// and their layers collide. `collides[l]` holds the layers layer l collides with.
inline bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b, const uint32_t* collides) {
  int la = 0, lb = 0;
  BodyProxy* ba = BodyOf(a, la);
  BodyProxy* bb = BodyOf(b, lb);
  if (ba == bb) return false;  // also static against static
  return (collides[la] >> lb) & 1u;
}

}  // namespace engine
