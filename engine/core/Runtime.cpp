/*
 * Drives the frame loop and the life of the objects it owns. Step fixes the order of a frame:
 * clocks, scene work, pending Start calls, fixed steps, Update, routines, the late step,
 * rendering, then destruction. RefreshActivation and RefreshComponent turn state changes into
 * Awake, OnEnable and OnDisable and feed the start queue and step lists. Destroy only queues;
 * FlushDestroyed takes the objects apart and frees their memory from graveyard_ at the end.
 * Callbacks may create or destroy objects, so much of the code iterates over copied Refs and
 * checks IsAlive again after a call.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"

namespace engine {

size_t detail::NextModuleSlot() {
  // Atomic, so callers on different threads cannot receive the same slot; the first one gets 0.
  static std::atomic<size_t> next{0};
  return next++;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (current_) Log::Warning("a second runtime was created while one exists; the newer one is current");
  current_ = this;
  MainThread::Clear();
  Random::InitState(options_.seed);
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  // Until a scene is loaded, new objects go to an empty scene.
  auto empty = std::make_unique<Scene>("Untitled", -1);
  empty->loaded_ = true;
  // The raw pointer must be taken before the move below empties the unique_ptr.
  scenes_.active_ = empty.get();
  scenes_.scenes_.push_back(std::move(empty));
}

Runtime::~Runtime() {
  // A newer runtime that is current stays current once this one is gone.
  Runtime* const newer = current_ != this ? current_ : nullptr;
  // Callbacks and destructors run below may go through Runtime::Current() and must reach the
  // runtime being torn down, not a newer one.
  current_ = this;
  scenes_.UnloadAll();
  routines_.Clear();
  // Templates and anything else not in a scene.
  while (!objects_.empty()) {
    GameObject* go = objects_.back().get();
    Transform* top = go->GetTransform();
    while (top->Parent()) top = top->Parent();
    // DestroyTree returns at once for an object already marked destroying_. The count then stays
    // the same, and without the direct removal this loop would never end.
    size_t before = objects_.size();
    DestroyTree(top->GetGameObject());
    if (objects_.size() == before) {  // half-destroyed by a callback: free it anyway
      go->Unregister();
      RemoveFromStore(go);
    }
  }
  graveyard_.clear();
  // Cleared a second time because destroy callbacks and destructors above may have started new
  // routines.
  routines_.Clear();
  // Last made, first gone. A module stays listed while its destructor runs, so what it
  // stops can still reach it; the lookups are forgotten around each one.
  while (!modules_.empty()) {
    found_.clear();
    // Deleting through get() keeps the pointer in the list during the destructor; release() then
    // drops it so that pop_back does not delete it twice.
    delete modules_.back().get();
    (void)modules_.back().release();
    modules_.pop_back();
  }
  found_.clear();
  MainThread::Clear();
  current_ = newer;
}

// Takes ownership. A module whose name is already present is logged, destroyed with the argument,
// and answered with null.
Module* Runtime::AddModule(std::unique_ptr<Module> module) {
  if (!module) return nullptr;
  for (const auto& m : modules_)
    if (std::string_view(m->Name()) == module->Name()) {
      Log::Error("a second module named '{}' was refused; the first one stays", module->Name());
      return nullptr;
    }
  modules_.push_back(std::move(module));
  // A lookup that failed earlier may succeed now, so cached results, misses included, are dropped.
  found_.clear();
  return modules_.back().get();
}

// Asks the modules in the order they were added and takes the first for which `as` gives a
// non-null pointer. The result goes into found_[slot] even when it is null, with the flag telling
// that the search was done.
void* Runtime::FindModule(size_t slot, void* (*as)(Module*)) const {
  void* hit = nullptr;
  for (const auto& m : modules_)
    if (m && (hit = as(m.get()))) break;
  if (slot >= found_.size()) found_.resize(slot + 1);
  found_[slot] = {true, hit};
  return hit;
}

void Runtime::StepSeconds(double seconds) {
  // Rounds to the nearest whole frame. For 1 second at 0.1 this is 10.5, cut to 10; without the
  // 0.5, a quotient of 9.9999 would lose a frame.
  int frames = static_cast<int>(seconds / options_.headlessDeltaTime + 0.5);
  for (int i = 0; i < frames; ++i) Step();
}

void Runtime::Step(double deltaSeconds) {
  current_ = this;
  TimeState& t = time_;
  // A negative delta counts as zero, so the clocks never run backwards here.
  double dt = std::max(0.0, deltaSeconds);
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  // The clamp comes before the scale. A 2 second hitch with a maximum of 0.1 and a scale of 0.5
  // moves game time by 0.05, while unscaledTime gains the full 2.
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  for (auto& m : modules_) m->BeginFrame();
  scenes_.Process();
  // Behaviours made during scene work get their Start before the first fixed step of this frame.
  RunStarts();

  fixedAccumulator_ += t.deltaTime;
  // With a maximum of 0.25 and a step of 0.1 this allows 2 + 1 = 3 steps; the extra one covers
  // time left over from the previous frame.
  const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
  int steps = 0;
  // The tolerance keeps a step from slipping a frame when the summed time falls just short of it
  // through rounding.
  while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    if (steps == maxSteps) {
      fixedAccumulator_ = 0;  // too far behind: drop the rest instead of spiralling
      break;
    }
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    Dispatch(kFixed);
    for (auto& m : modules_) m->FixedStep(static_cast<float>(t.fixedDeltaTime));
    t.inFixedStep = false;
    fixedAccumulator_ -= t.fixedDeltaTime;
    ++steps;
    // A behaviour created by this fixed step must be started before the next one is dispatched.
    RunStarts();
  }

  RunStarts();
  Dispatch(kUpdate);
  routines_.RunDue(t.time, t.unscaledTime, t.frameCount);
  for (auto& m : modules_) m->AfterUpdate(static_cast<float>(t.deltaTime));
  Dispatch(kLate);
  for (auto& m : modules_) m->Render();
  routines_.RunEndOfFrame(t.frameCount);
  for (auto& m : modules_) m->EndFrame();

  // The order matters: expired delays join the queue, the flush empties it and leaves nulls in the
  // step lists, and compaction then closes those gaps.
  ProcessDelayedDestroys();
  FlushDestroyed();
  CompactLists();
}

// --- lifecycle ----------------------------------------------------------------------

void Runtime::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Behaviour>> batch;
  // Start may queue further behaviours. Swapping leaves them in startQueue_ for the next call and
  // keeps this loop's vector unchanged.
  batch.swap(startQueue_);
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.Get();
    if (!b) continue;
    b->startQueued_ = false;
    // A behaviour disabled while queued is skipped. Its startQueued_ flag is already cleared, so
    // enabling it later queues it again.
    if (!b->enableDelivered_ || b->started_) continue;
    b->started_ = true;
    b->Start();
    // Start may have destroyed its own behaviour; adding it to a list would then leave a pointer
    // to freed memory there after the flush.
    if (!b->IsAlive()) continue;
    AddToList(b, kFixed);
    if (b->enableDelivered_) {
      AddToList(b, kUpdate);
      AddToList(b, kLate);
    }
  }
}

void Runtime::Dispatch(List which) {
  // What a step adds is appended (past `n`, so it waits for the next frame) and may move
  // the list, so each entry is read through the vector. What a step takes out is nulled.
  // A behaviour without a step of its own leaves the list from the base step itself.
  auto& v = lists_[which];
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    // Behaviours lie apart in memory, and a call reads two lines of its object (the
    // virtual table pointer at the start, then the behaviour's own fields after the
    // engine's): ask for both a few entries ahead so the calls do not wait on them.
    if (i + 8 < n)
      if (const Behaviour* ahead = v[i + 8]) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
      }
    Behaviour* b = v[i];
    if (!b) continue;
    switch (which) {
      case kUpdate:
        b->Update();
        break;
      case kFixed:
        // RefreshComponent takes disabled behaviours out of the other two lists but leaves them in
        // this one, so the object's active state is tested at the call.
        if (b->GetGameObject()->activeInHierarchy_) b->FixedUpdate();
        break;
      case kLate:
        b->LateUpdate();
        break;
    }
  }
}

void Runtime::AddToList(Behaviour* b, List which) {
  // An index of 0 or more means it is already listed, which prevents double calls. Bit `which` of
  // unused_ bars a list for good: for list 2 the mask is 4.
  if (b->listIndex_[which] >= 0 || (b->unused_ & (1u << which))) return;
  b->listIndex_[which] = static_cast<int>(lists_[which].size());
  lists_[which].push_back(b);
}

void Runtime::RemoveFromList(Behaviour* b, List which) {
  int i = b->listIndex_[which];
  if (i < 0) return;
  // The slot is nulled instead of erased, since erasing would shift entries under a running
  // Dispatch and make the other stored indices wrong.
  lists_[which][i] = nullptr;
  b->listIndex_[which] = -1;
  listsDirty_ = true;
}

// Closes the gaps while keeping the order: [A, null, B] becomes [A, B], and B's index goes from 2
// to 1. It must not run during a Dispatch, which walks the lists by position.
void Runtime::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (int w = 0; w < 3; ++w) {
    auto& v = lists_[w];
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i]) continue;
      v[i]->listIndex_[w] = static_cast<int>(out);
      v[out++] = v[i];
    }
    v.resize(out);
  }
}

// Recomputes whether an object is active, informs its components, then descends to the children.
// An object without a scene or one being destroyed counts as inactive, which is how templates stay
// silent and DestroyTree triggers OnDisable.
void Runtime::RefreshActivation(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  Transform* p = go->transform_->parent_;
  bool parentActive = p ? p->GetGameObject()->activeInHierarchy_ : true;
  bool now = go->activeSelf_ && parentActive && go->scene_ != nullptr && !go->destroying_;
  bool was = go->activeInHierarchy_;
  // Stored before any callback, because components and children read this value to work out their
  // own state.
  go->activeInHierarchy_ = now;
  // A lone transform that was and stays inactive has nothing to be told, so the copies below are
  // avoided.
  if (!now && !was && go->components_.size() == 1 && go->transform_->children_.empty()) return;

  // Awake, OnEnable or OnDisable may add or remove components, so the walk uses its own list, and
  // destroyed ones resolve to null.
  std::vector<Ref<Component>> comps;
  comps.reserve(go->components_.size());
  for (auto& c : go->components_) comps.emplace_back(c.get());
  if (was && !now) {
    // A hidden object's routines stop; its tasks go on.
    for (auto& c : comps)
      if (c) routines_.StopOwnedBy(c.Get(), true);
  }
  for (auto& c : comps)
    if (Component* comp = c.Get()) RefreshComponent(comp);

  // Below an object that stays inactive nothing can change. One that stays active still goes on,
  // since a child may have been newly attached.
  if (was == now && !now) return;
  std::vector<Ref<GameObject>> children;
  children.reserve(go->transform_->children_.size());
  for (Transform* ch : go->transform_->children_) children.emplace_back(ch->GetGameObject());
  // A callback may have moved a child elsewhere; its new parent then decides its state.
  for (auto& ch : children)
    if (GameObject* c = ch.Get(); c && c->transform_->parent_ == go->transform_) RefreshActivation(c);
}

// Brings one component in line with its object. Awake comes once, at the first activation and even
// for a disabled component; enableDelivered_ remembers what was last told, so repeated refreshes
// do not repeat OnEnable or OnDisable.
void Runtime::RefreshComponent(Component* c) {
  if (!c || !c->IsAlive()) return;
  GameObject* go = c->gameObject_;
  if (go->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!c->IsAlive()) return;
  }
  // Computed after Awake, which may have disabled the component or deactivated its object.
  bool want = go->activeInHierarchy_ && c->IsEnabledSelf() && !go->destroying_;
  auto* b = dynamic_cast<Behaviour*>(c);
  if (want && !c->enableDelivered_) {
    c->enableDelivered_ = true;
    if (b) {
      // A behaviour that has started rejoins the lists at once. Otherwise it waits in the queue,
      // and RunStarts lists it after Start, so Update cannot come first.
      if (b->started_) {
        AddToList(b, kUpdate);
        AddToList(b, kLate);
      } else if (!b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.emplace_back(b);
      }
    }
    c->OnEnable();
  } else if (!want && c->enableDelivered_) {
    c->enableDelivered_ = false;
    if (b) {
      RemoveFromList(b, kUpdate);
      RemoveFromList(b, kLate);
    }
    c->OnDisable();
  }
}

// --- objects ------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Scene* scene, Transform* parent) {
  auto owned = std::make_unique<GameObject>();
  GameObject* go = owned.get();
  go->SetName(std::move(name));
  go->storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->scene_ = parent->GetGameObject()->scene_;
  } else if (scene) {
    go->scene_ = scene;
    scene->roots_.push_back(go);
  }
  if (go->scene_) RefreshActivation(go);
  return go;
}

// Sets the scene on the whole subtree before activating it, because RefreshActivation treats an
// object without a scene as inactive.
void Runtime::AttachToScene(GameObject* root, Scene& scene) {
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetGameObject()->scene_ = &scene;
    for (Transform* c : t->children_) stack.push_back(c);
  }
  if (!root->transform_->parent_ && std::find(scene.roots_.begin(), scene.roots_.end(), root) == scene.roots_.end())
    scene.roots_.push_back(root);
  RefreshActivation(root);
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (go->transform_->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('{}' has a parent)", go->Name());
    return;
  }
  Scene* persistent = scenes_.persistent_.get();
  // Already persistent or detached objects are left alone. The move below needs no activation
  // refresh, since the subtree goes from one scene to another and its active state does not depend
  // on which.
  if (go->scene_ == persistent || !go->scene_) return;
  auto& roots = go->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  persistent->roots_.push_back(go);
  std::vector<Transform*> stack{go->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetGameObject()->scene_ = persistent;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

// Only queues; the object stays alive until the flush. Delays use scaled game time: a delay of 2
// at time 10 falls due at 12, and not at all while timeScale is 0.
void Runtime::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds > 0.0f)
    delayedDestroys_.push_back({Ref<Object>(object), time_.time + delaySeconds});
  else
    destroyQueue_.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyTree(go);
  } else if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("a Transform cannot be destroyed on its own (object '{}'); destroy the object",
               t->GetGameObject()->Name());
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponent(c);
  } else {
    Log::Warning("Destroy ignored for '{}': only objects and components are destroyed this way", object->Name());
  }
}

// Tells a subtree about its destruction, parents before children. Routines are stopped before
// OnDestroy, and only components that had Awake receive that call.
void Runtime::DeliverDestroy(GameObject* go) {
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->destroyDelivered_) continue;
    c->destroyDelivered_ = true;
    routines_.StopOwnedBy(c, false);
    if (c->awoken_) c->OnDestroy();
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* ch : go->transform_->children_) children.emplace_back(ch->GetGameObject());
  for (auto& ch : children)
    if (GameObject* c = ch.Get()) DeliverDestroy(c);
}

void Runtime::DestroyTree(GameObject* go) {
  if (!go->IsAlive() || go->destroying_) return;
  // Marked before any callback, so a nested destroy of the same object returns at once and the
  // refresh below sees it as inactive.
  go->destroying_ = true;
  // OnDisable for the whole subtree, then OnDestroy, while everything still exists.
  RefreshActivation(go);
  DeliverDestroy(go);
  if (!go->IsAlive()) return;

  Transform* t = go->transform_;
  if (t->parent_) {
    auto& v = t->parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    t->parent_ = nullptr;
  } else if (go->scene_) {
    auto& v = go->scene_->roots_;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
  }
  // Unregister the subtree; the memory goes at the end of the frame.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (Transform* ch : g->transform_->children_) stack.push_back(ch->GetGameObject());
    for (auto& c : g->components_) {
      // Removed from all three lists, the fixed one included, because the pointers would dangle
      // once graveyard_ is emptied.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()))
        for (int w = 0; w < 3; ++w) RemoveFromList(b, static_cast<List>(w));
      c->Unregister();
    }
    g->Unregister();
    g->scene_ = nullptr;
    RemoveFromStore(g);
  }
}

// Fills the hole with the last object, so removal takes constant time but changes the order.
// Removing B from [A, B, C, D] gives [A, D, C], with D's storeIndex_ set to 1. The object itself
// moves to graveyard_, so pointers to it remain readable until the flush.
void Runtime::RemoveFromStore(GameObject* go) {
  size_t i = go->storeIndex_;
  if (i >= objects_.size() || objects_[i].get() != go) return;
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  if (i != objects_.size() - 1) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->storeIndex_ = i;
  }
  objects_.pop_back();
  graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      RemoveFromList(b, kUpdate);
      RemoveFromList(b, kLate);
    }
    c->OnDisable();
  }
  // OnDisable may have destroyed this component or its whole object; the nested call has then done
  // the rest. The same holds after OnDestroy below.
  if (!c->IsAlive()) return;
  if (!c->destroyDelivered_) {
    c->destroyDelivered_ = true;
    routines_.StopOwnedBy(c, false);
    if (c->awoken_) c->OnDestroy();
  }
  if (!c->IsAlive()) return;
  if (auto* b = dynamic_cast<Behaviour*>(c))
    for (int w = 0; w < 3; ++w) RemoveFromList(b, static_cast<List>(w));
  c->Unregister();
  auto& v = go->components_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == c) {
      graveyard_.push_back(std::move(v[i]));
      // Erased in place, unlike in the object store, so the remaining components keep their order.
      v.erase(v.begin() + static_cast<long>(i));
      break;
    }
}

void Runtime::ProcessDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  for (auto& d : delayedDestroys_)
    if (d.at <= time_.time + 1e-9) {
      destroyQueue_.push_back(d.object);
      // An empty Ref marks the entry as handled for the erase_if below, which looks for slot 0.
      d.object.Reset();
    }
  std::erase_if(delayedDestroys_, [](const Delayed& d) { return d.object.Slot() == 0; });
}

void Runtime::FlushDestroyed() {
  // Destroying may queue more destruction (OnDestroy of a child destroying something).
  for (int guard = 0; guard < 16 && !destroyQueue_.empty(); ++guard) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyImmediate(o);
  }
  // Freed only after all rounds, so callbacks in a later round can still ask an object destroyed
  // earlier whether it is alive.
  graveyard_.clear();
}

void Runtime::UnloadScene(Scene& scene) {
  for (auto& m : modules_) m->SceneUnloading(scene);
  scene.loaded_ = false;
  // Copied because DestroyTree erases each root from scene.roots_. A callback may destroy other
  // roots too, hence the check in the loop.
  std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* r : roots)
    if (r->IsAlive()) DestroyTree(r);
}

// --- instantiate ----------------------------------------------------------------------

GameObject* Runtime::CloneTree(const GameObject* src, CloneContext& ctx,
                               std::vector<std::pair<Component*, const Component*>>& copies) {
  auto owned = std::make_unique<GameObject>();
  GameObject* go = owned.get();
  go->storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->SetName(src->Name());
  go->tag_ = src->tag_;
  go->layer_ = src->layer_;
  go->activeSelf_ = src->activeSelf_;
  ctx.map[src] = go;
  ctx.map[src->transform_] = go->transform_;
  go->transform_->localPosition_ = src->transform_->localPosition_;
  go->transform_->localRotation_ = src->transform_->localRotation_;
  go->transform_->localScale_ = src->transform_->localScale_;
  for (const auto& c : src->components_) {
    // The new object already has its own transform, whose values were copied above.
    if (c.get() == src->transform_ || !c->IsAlive()) continue;
    const TypeInfo* ti = c->GetTypeInfo();
    if (!ti || !ti->create) {
      Log::Error("Instantiate: component of '{}' has no registered type and was not copied", src->Name());
      continue;
    }
    auto* copy = static_cast<Component*>(ti->create());
    copy->gameObject_ = go;
    go->components_.emplace_back(copy);
    ctx.map[c.get()] = copy;
    copies.emplace_back(copy, c.get());
  }
  for (Transform* child : src->transform_->children_) {
    GameObject* cc = CloneTree(child->GetGameObject(), ctx, copies);
    cc->transform_->parent_ = go->transform_;
    go->transform_->children_.push_back(cc->transform_);
  }
  return go;
}

// Copies, places and then activates. An explicit position wins over worldPositionStays; with a
// parent and neither of them, the local values of the original are kept relative to the new
// parent.
GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                 const Vector3* position, const Quaternion* rotation) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate: the object to copy is missing or destroyed");
    return nullptr;
  }
  Vector3 worldPos = original->transform_->Position();
  Quaternion worldRot = original->transform_->Rotation();
  GameObject* root = CloneDetached(original);
  root->SetName(original->Name() + "(Clone)");

  Transform* rt = root->transform_;
  Scene* scene = parent ? parent->GetGameObject()->scene_ : scenes_.Active();
  if (parent) {
    rt->parent_ = parent;
    parent->children_.push_back(rt);
    rt->dirty_ = true;
    if (worldPositionStays && !position) {
      rt->SetPosition(worldPos);
      rt->SetRotation(worldRot);
    }
  } else if (!position) {
    rt->localPosition_ = worldPos;
    rt->localRotation_ = worldRot;
  }
  // World values can only be set once the parent is linked, since the local ones depend on it.
  if (position) rt->SetPosition(*position);
  if (rotation) rt->SetRotation(*rotation);
  // Comes last, so Awake and OnEnable find the fields copied and the object in place.
  if (scene) AttachToScene(root, *scene);
  return root;
}

GameObject* Runtime::CloneDetached(const GameObject* original) {
  if (!original || !original->IsAlive()) return nullptr;
  CloneContext ctx;
  std::vector<std::pair<Component*, const Component*>> copies;
  GameObject* root = CloneTree(original, ctx, copies);
  // Second pass, run when ctx.map holds the whole tree, so references inside it can be led to the
  // copies. The result has no scene, so no callbacks have run.
  for (auto& [dst, src] : copies) src->GetTypeInfo()->CopyFields(*dst, *src, ctx);
  return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Instantiate(original, parent, worldPositionStays, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Instantiate(original, parent, false, &position, &rotation) : nullptr;
}

// --- application events -----------------------------------------------------------------

template <class F>
static void ForEachBehaviour(Runtime& rt, F&& f) {
  // Collected first, since a callback may create or destroy objects and disturb the walk. Enabled
  // state is read at collection, so one disabled by an earlier callback is still called.
  std::vector<Ref<Behaviour>> all;
  rt.ForEachObject(
      [&](GameObject* go) {
        for (auto& c : go->Components())
          if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsEnabled()) all.emplace_back(b);
      },
      false);
  for (auto& r : all)
    if (Behaviour* b = r.Get()) f(b);
}

void Runtime::SendApplicationPause(bool paused) {
  ForEachBehaviour(*this, [&](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Runtime::SendApplicationFocus(bool focused) {
  ForEachBehaviour(*this, [&](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Runtime::SendApplicationQuit() {
  ForEachBehaviour(*this, [&](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
