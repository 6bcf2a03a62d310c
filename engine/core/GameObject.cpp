/*
 * Builds objects around their Transform, attaches components and searches the current runtime's
 * objects. Changes to activity or components are stored first and then handed to the runtime for a
 * refresh. The static Object functions for destruction and scene survival are also defined here;
 * without a runtime they do nothing, and searches come back empty.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace engine {

FL_REGISTER(GameObject, Object);
void GameObject::Reflect(FieldBuilder<GameObject>&) {}

// The Transform is owned by components_ like any other component, as its first entry; transform_
// is a plain pointer to it that stays valid when the vector grows.
GameObject::GameObject() {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  // A parent decides the scene, so a child never starts out in a different scene from its parent;
  // the active scene serves only roots.
  Scene* scene = parent ? parent->GetGameObject()->GetScene() : rt->Scenes().Active();
  return rt->CreateGameObject(std::move(name), scene, parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (Runtime* rt = Runtime::Current(); rt && IsAlive()) rt->RefreshActivation(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer and the list entry are set before the refresh, so the runtime meets a
  // component that already knows its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (Runtime* rt = Runtime::Current(); rt && activeInHierarchy_) rt->RefreshComponent(raw);
}

Component* GameObject::AddComponent(const TypeInfo* type) {
  // Rejecting types that are not components is what makes the static_cast below valid.
  if (!type || !type->create || !type->isComponent) return nullptr;
  auto* c = static_cast<Component*>(type->create());
  AttachComponent(std::unique_ptr<Component>(c));
  return c;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  GameObject* found = nullptr;
  size_t slash = nameOrPath.find('/');
  // For "A/B/C" the root must be named "A" and its Transform searches for "B/C". Several roots may
  // share a name: one without an active match is passed over and the next is tried. A failed path
  // does not fall back to a plain name search.
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* s : rt->Scenes().AllScenes())
      for (GameObject* root : s->RootObjects())
        if (!found && root->Name() == rootName && root->ActiveInHierarchy())
          if (Transform* t = root->GetTransform()->Find(nameOrPath.substr(slash + 1));
              t && t->GetGameObject()->ActiveInHierarchy())
            found = t->GetGameObject();
    return found;
  }
  rt->ForEachObject(
      [&](GameObject* go) {
        if (!found && go->Name() == nameOrPath) found = go;
      },
      false);
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  if (Runtime* rt = Runtime::Current())
    rt->ForEachObject(
        [&](GameObject* go) {
          if (!found && go->tag_ == tag) found = go;
        },
        false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  if (Runtime* rt = Runtime::Current())
    rt->ForEachObject(
        [&](GameObject* go) {
          if (go->tag_ == tag) out.push_back(go);
        },
        false);
  return out;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (Runtime* rt = Runtime::Current()) rt->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (Runtime* rt = Runtime::Current()) rt->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  Runtime* rt = Runtime::Current();
  if (!rt || !object || !object->IsAlive()) return;
  // Accepts an object or one of its components, which stands for its whole GameObject; other kinds
  // of Object are ignored.
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->GetGameObject();
  if (go) rt->DontDestroyOnLoad(go);
}

}  // namespace engine
