#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

FL_REGISTER(Transform, Component);
void Transform::Reflect(FieldBuilder<Transform>&) {}

void Transform::MarkDirty() {
  // Under a transform whose matrix and rotation are both stale everything is stale too
  // (a pose is only ever made after its parent's), so the walk can stop there.
  if (dirty_ && rotationDirty_) return;
  dirty_ = rotationDirty_ = true;
  stamp_ = ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Translation * rotation * scale, written out: the rotation's columns scaled, the
  // position beside them. Two full matrix products less on every moved transform; the
  // entries are those of the products (at most the sign of a zero differs).
  Matrix4x4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vector4(localPosition_, 1.0f);
  if (parent_) {
    parent_->UpdateWorld();
    // Both are affine (bottom row 0 0 0 1): the product's columns need three terms, and
    // the position column the parent's own position added.
    const Matrix4x4& p = parent_->world_;
    for (int c = 0; c < 3; ++c) world_[c] = p[0] * local[c][0] + p[1] * local[c][1] + p[2] * local[c][2];
    world_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
  } else {
    world_ = local;
  }
  dirty_ = false;
}

// The world rotation is made when it is asked for: the visibility pass and the physics
// read many matrices of moving parts (a dog's legs, a racer's skin) whose rotation no
// one asks for.
void Transform::UpdateRotation() const {
  if (!rotationDirty_) return;
  if (parent_) {
    parent_->UpdateRotation();
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    worldRotation_ = localRotation_;
  }
  rotationDirty_ = false;
}

namespace {
// Bit for bit, so that a set from -0 to +0 (or of a NaN) still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Setting what a transform already holds changes no pose: it is not marked as moved, so
// the caches of world poses (physics, bounds) keep what they have. Animation and the
// game set many values every frame that are the same as the frame before.
void Transform::SetLocalPosition(const Vector3& p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  dirty_ = rotationDirty_ = true;
  stamp_ = ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  const Quaternion n = glm::normalize(q);
  if (SameBits(n, localRotation_)) return;
  localRotation_ = n;
  dirty_ = rotationDirty_ = true;
  stamp_ = ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  dirty_ = rotationDirty_ = true;
  stamp_ = ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return quat::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(quat::Euler(d)); }

Vector3 Transform::Position() const {
  UpdateWorld();
  return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const {
  UpdateRotation();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::EulerAngles() const { return quat::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(quat::Euler(d)); }

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetForward(const Vector3& f) { SetRotation(quat::LookRotation(f, vec3::up)); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
  Quaternion q = quat::Euler(euler);
  if (worldSpace)
    SetRotation(q * Rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - Position();
  if (vec3::SqrMagnitude(d) < 1e-12f) return;
  SetRotation(quat::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->Position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  UpdateWorld();
  return Vector3(world_ * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  UpdateWorld();
  return Vector3(glm::inverse(world_) * Vector4(p, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
  UpdateWorld();
  return Vector3(world_ * Vector4(v, 0.0f));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->GetGameObject()->Name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

std::vector<Transform*>& Transform::SiblingList() {
  if (parent_) return parent_->children_;
  static std::vector<Transform*> none;
  none.clear();
  return none;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  if (Scene* s = GetGameObject()->GetScene()) {
    auto& v = s->roots_;
    return static_cast<int>(std::find(v.begin(), v.end(), GetGameObject()) - v.begin());
  }
  return 0;
}

template <class V, class E>
static void MoveWithin(V& v, E item, int index) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  v.erase(it);
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
  if (parent_)
    MoveWithin(parent_->children_, this, index);
  else if (Scene* s = GetGameObject()->GetScene())
    MoveWithin(s->roots_, GetGameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::string Transform::Path() const {
  std::string p = GetGameObject()->Name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->GetGameObject()->Name() + "/" + p;
  return p;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  GameObject* go = GetGameObject();
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();

  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  } else if (go->scene_) {
    auto& v = go->scene_->roots_;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
  }
  parent_ = parent;
  Scene* newScene = parent ? parent->GetGameObject()->scene_ : go->scene_;
  if (parent)
    parent->children_.push_back(this);
  else if (newScene)
    newScene->roots_.push_back(go);

  // The whole subtree now belongs to the parent's scene.
  if (newScene != go->scene_) {
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->GetGameObject()->scene_ = newScene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }

  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * wr);
      Vector3 ps = parent->LossyScale();
      localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  dirty_ = rotationDirty_ = true;
  stamp_ = ++changeCount_;
  for (Transform* c : children_) c->MarkDirty();
  if (Runtime* rt = Runtime::Current()) rt->RefreshActivation(go);
}

}  // namespace engine
