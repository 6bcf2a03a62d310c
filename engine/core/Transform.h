// Transform: position, rotation and scale of an object relative to its parent, with
// the children in order. World values are derived and cached until something moves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Transform final : public Component {
  FL_OBJECT(Transform)
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * vec3::forward; }
  Vector3 Right() const { return Rotation() * vec3::right; }
  Vector3 Up() const { return Rotation() * vec3::up; }
  void SetForward(const Vector3& f);

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = vec3::up);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;

  Transform* Parent() const { return parent_; }
  Transform* Root() const;
  // Moves this object under `parent` (null: to the root of its scene). With
  // worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Path of child names separated by '/', inactive children included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // "Root/Child/Grandchild".
  std::string Path() const;
  // Goes up whenever any transform anywhere is moved, turned, scaled or re-parented, so a
  // cache of world poses (the physics world's) can tell that nothing moved since it looked.
  static uint64_t ChangeCount() { return changeCount_; }
  // The change count when this transform's world pose last went stale (its own move or
  // an ancestor's). Taken right after reading the world pose, it tells a cache of that
  // pose whether it still holds: the same stamp later means the same pose, bit for bit,
  // without the pose being read again.
  uint64_t PoseStamp() const { return stamp_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  void UpdateWorld() const;
  void UpdateRotation() const;
  std::vector<Transform*>& SiblingList();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The world matrix and the world rotation go stale together and are made apart.
  mutable bool dirty_ = true;
  mutable bool rotationDirty_ = true;
  uint64_t stamp_ = 0;
  static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
