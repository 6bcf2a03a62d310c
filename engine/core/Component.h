// Component: a piece of an object's behaviour or data, owned by its GameObject.
// The lifecycle hooks here are shared by engine components (colliders, renderers)
// and game behaviours; Behaviour adds the enabled switch and the per-frame steps.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  FL_OBJECT(Component)
 public:
  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // True for components whose per-frame steps run: Behaviours that are switched on;
  // always true for plain components.
  virtual bool IsEnabledSelf() const { return true; }
  // Whether OnEnable was delivered and OnDisable not yet.
  bool IsEnableDelivered() const { return enableDelivered_; }

 protected:
  // Called once, the first time the object is active in a loaded scene.
  virtual void Awake() {}
  // Called whenever the component becomes active and enabled, and the reverse.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Called once before the component's memory goes, if it was awoken.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enableDelivered_ = false;
  bool destroyDelivered_ = false;
};

}  // namespace engine
