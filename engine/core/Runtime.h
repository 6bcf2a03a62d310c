// The runtime: owns every object, scene, module and routine of one run and drives the
// frame. Frame order: input, fixed steps due (FixedUpdate, then physics), Update,
// routines and tasks, animation and tweens, LateUpdate, render, end-of-frame routines,
// destruction of what was destroyed this frame. Tests make a fresh runtime each.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
size_t NextModuleSlot();
// A small number per module type, for the runtime's lookup table.
template <class M>
size_t ModuleSlot() {
  static const size_t slot = NextModuleSlot();
  return slot;
}
}  // namespace detail

struct RuntimeOptions {
  bool headless = true;
  uint64_t seed = 1;
  double fixedDeltaTime = 0.02;
  // The frame time of headless runs.
  double headlessDeltaTime = 1.0 / 60.0;
  std::filesystem::path assetDir;
  // Content our tools generate at build time (sounds); looked in when assetDir lacks a file.
  std::filesystem::path generatedAssetDir;
  std::filesystem::path dataDir;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this run; null when none exists.
  static Runtime* Current() { return current_; }

  const RuntimeOptions& Options() const { return options_; }
  bool Headless() const { return options_.headless; }

  // Adds a module after those added so far: its frame hooks run after theirs. A second
  // module of the same name is refused with an error and returns null.
  Module* AddModule(std::unique_ptr<Module> module);
  template <class M>
  M* AddModule(std::unique_ptr<M> module) {
    return static_cast<M*>(AddModule(std::unique_ptr<Module>(std::move(module))));
  }
  // The first module that is an M, or null. Found once per runtime and type; like
  // everything of the runtime, for the main loop's thread only.
  // The look-up once found is a few loads inlined into the caller; the search is not.
  template <class M>
  [[gnu::always_inline]] M* GetModule() const {
    const size_t slot = detail::ModuleSlot<M>();
    if (slot < found_.size() && found_[slot].known) [[likely]]
      return static_cast<M*>(found_[slot].module);
    return static_cast<M*>(FindModule(slot, [](Module* m) -> void* { return dynamic_cast<M*>(m); }));
  }
  // GetModule of the current runtime: how a component reaches the module it works with.
  template <class M>
  [[gnu::always_inline]] static M* CurrentModule() {
    return current_ ? current_->GetModule<M>() : nullptr;
  }
  const std::vector<std::unique_ptr<Module>>& Modules() const { return modules_; }

  // Runs one frame of `deltaSeconds` (real seconds, scaled by the time scale).
  void Step(double deltaSeconds);
  // Runs one headless frame.
  void Step() { Step(options_.headlessDeltaTime); }
  void StepSeconds(double seconds);

  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  TimeState& TimeData() { return time_; }

  // Object store.
  GameObject* CreateGameObject(std::string name, Scene* scene, Transform* parent = nullptr);
  void Destroy(Object* object, float delaySeconds);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* root);
  // Copies `original` (a template or a live object) with its children into the active
  // scene, under `parent` when given. References inside the copied tree point at the
  // copy; the copy's root is named "<name>(Clone)".
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation);
  // Copies `original` into a detached tree: in no scene, never awoken, until attached.
  GameObject* CloneDetached(const GameObject* original);
  // Depth-first over the live scenes (loaded ones first, then the persistent one).
  template <class F>
  void ForEachObject(F&& f, bool includeInactive) const;
  size_t ObjectCount() const { return objects_.size(); }

  // Moves a built, inert tree into `scene` and runs the creation steps of its objects.
  void AttachToScene(GameObject* root, Scene& scene);
  // Runs Awake and OnEnable/OnDisable to match the object's state.
  void RefreshActivation(GameObject* go);
  void RefreshComponent(Component* c);

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Sizes of the per-frame dispatch lists (Update, FixedUpdate, LateUpdate).
  size_t UpdateListSize(int which) const { return lists_[which].size(); }

 private:
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  friend class Behaviour;
  enum List { kUpdate = 0, kFixed = 1, kLate = 2 };

  // The first module `as` accepts, as the type it was asked for, remembered in `slot`.
  void* FindModule(size_t slot, void* (*as)(Module*)) const;
  void RunStarts();
  void Dispatch(List which);
  void AddToList(Behaviour* b, List which);
  void RemoveFromList(Behaviour* b, List which);
  void CompactLists();
  void ProcessDelayedDestroys();
  void FlushDestroyed();
  void DestroyTree(GameObject* go);
  void DestroyComponent(Component* c);
  void DeliverDestroy(GameObject* go);
  void UnloadScene(Scene& scene);
  void RemoveFromStore(GameObject* go);
  GameObject* CloneTree(const GameObject* original, CloneContext& ctx,
                        std::vector<std::pair<Component*, const Component*>>& copies);

  static inline Runtime* current_ = nullptr;
  RuntimeOptions options_;
  std::vector<std::unique_ptr<Module>> modules_;
  struct Found {
    bool known = false;
    void* module = nullptr;
  };
  mutable std::vector<Found> found_;  // by ModuleSlot
  SceneManager scenes_;
  RoutineScheduler routines_;
  TimeState time_;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<Object>> destroyQueue_;
  struct Delayed {
    Ref<Object> object;
    double at;
  };
  std::vector<Delayed> delayedDestroys_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Behaviour*> lists_[3];
  bool listsDirty_ = false;
};

template <class F>
void Runtime::ForEachObject(F&& f, bool includeInactive) const {
  std::vector<GameObject*> stack;
  for (Scene* s : scenes_.AllScenes()) {
    for (auto it = s->RootObjects().rbegin(); it != s->RootObjects().rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!includeInactive && !go->ActiveInHierarchy()) continue;
      f(go);
      const auto& ch = go->GetTransform()->Children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
  }
}

// Finds the first live component of type T on an active object (depth first over the
// scenes), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  if (Runtime* rt = Runtime::Current())
    rt->ForEachObject(
        [&](GameObject* go) {
          if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  if (Runtime* rt = Runtime::Current())
    rt->ForEachObject(
        [&](GameObject* go) {
          for (T* c : go->GetComponents<T>()) out.push_back(c);
        },
        includeInactive);
  return out;
}

// Copies a template or live object into the active scene; see Runtime::Instantiate.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the object of a component and returns the matching component of the copy.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original->GetGameObject(), parent, worldPositionStays);
  if (!copy) return nullptr;
  // The component sits at the same index of the same object path in the copy.
  const GameObject* srcGo = original->GetGameObject();
  for (size_t i = 0; i < srcGo->Components().size(); ++i)
    if (srcGo->Components()[i].get() == original) return dynamic_cast<T*>(copy->Components()[i].get());
  return copy->GetComponent<T>();
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original->GetGameObject(), position, rotation, parent);
  if (!copy) return nullptr;
  const GameObject* srcGo = original->GetGameObject();
  for (size_t i = 0; i < srcGo->Components().size(); ++i)
    if (srcGo->Components()[i].get() == original) return dynamic_cast<T*>(copy->Components()[i].get());
  return copy->GetComponent<T>();
}

}  // namespace engine
