/*
 * Turns scene load requests into a replacement of the running scene. The static calls reach the
 * manager through the current runtime and only queue an operation; Process later prepares it from
 * the scene source and hands it to Activate. LoadNow skips the queue and does both steps at once.
 * Activate builds the new scene before unloading the old ones, so the loaded scenes are replaced
 * as a set while the persistent scene stays.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// A callback added after completion runs at once, inside this call; an earlier one waits until
// Process finishes the operation.
void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_)
    callback();
  else
    completed_.push_back(std::move(callback));
}

static SceneManager* Manager() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->Scenes() : nullptr;
}

bool SceneManager::Exists(const std::string& name) {
  SceneManager* m = Manager();
  if (!m || !m->source_) return false;
  auto names = m->source_->SceneNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> SceneManager::SceneNames() {
  SceneManager* m = Manager();
  return m && m->source_ ? m->source_->SceneNames() : std::vector<std::string>{};
}

std::string SceneManager::LaunchScene() {
  SceneManager* m = Manager();
  return m ? m->launchScene_ : std::string();
}

Scene* SceneManager::GetActiveScene() {
  SceneManager* m = Manager();
  return m ? m->active_ : nullptr;
}

// The caller's scene keeps running after this returns, since the switch happens in Process. An
// unknown name is logged and queues nothing.
void SceneManager::LoadScene(const std::string& name) {
  SceneManager* m = Manager();
  if (!m) return;
  if (!Exists(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list", name);
    return;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->allowActivation_ = true;
  op->synchronous_ = true;
  m->pending_.push_back(op);
}

// Never returns null: an unknown name yields an operation already marked failed that is not
// queued.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  SceneManager* m = Manager();
  if (!m || !Exists(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list", name);
    op->failed_ = true;
    return op;
  }
  m->pending_.push_back(op);
  return op;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

bool SceneManager::LoadNow(const std::string& name) {
  if (!source_) {
    Log::Error("no scene source: scene '{}' cannot be loaded", name);
    return false;
  }
  AsyncOperation op;
  op.sceneName_ = name;
  std::string error;
  op.prepared_ = source_->Prepare(name, error);
  if (!op.prepared_) {
    Log::Error("Scene '{}' couldn't be loaded: {}", name, error);
    return false;
  }
  return Activate(op);
}

void SceneManager::Process() {
  if (pending_.empty()) return;
  // Loads queued during this pass wait for the next frame.
  auto ops = pending_;
  // Iterating the copy keeps the loop valid while pending_ is erased from or appended to, and its
  // shared pointers keep each operation alive after its erase.
  for (auto& op : ops) {
    bool justPrepared = false;
    if (!op->prepared_) {
      std::string error;
      op->prepared_ = source_ ? source_->Prepare(op->sceneName_, error) : nullptr;
      if (!op->prepared_) {
        Log::Error("Scene '{}' couldn't be loaded: {}", op->sceneName_, error);
        op->failed_ = true;
        op->done_ = true;
        pending_.erase(std::find(pending_.begin(), pending_.end(), op));
        continue;
      }
      op->progress_ = 0.9f;
      justPrepared = true;
    }
    // A synchronous load activates in the frame it was prepared; an asynchronous one
    // reports its progress for at least one frame first.
    bool sync = op->synchronous_;
    // An asynchronous load prepared in pass 1 stops at progress 0.9 and can activate from pass 2
    // on, once activation is allowed; a synchronous one goes through in pass 1.
    if (op->allowActivation_ && (!justPrepared || sync)) {
      pending_.erase(std::find(pending_.begin(), pending_.end(), op));
      if (!Activate(*op)) op->failed_ = true;
      op->progress_ = 1.0f;
      op->done_ = true;
      // With done_ set and the list moved out, a callback that calls OnCompleted on this operation
      // runs its new callback directly instead of growing the list being looped over.
      auto callbacks = std::move(op->completed_);
      for (auto& cb : callbacks) cb();
    }
  }
}

bool SceneManager::Activate(AsyncOperation& op) {
  Runtime* rt = Runtime::Current();
  auto names = source_->SceneNames();
  // The build index is the position in the source's name list: with names {A, B}, loading B gives
  // 1.
  int index = static_cast<int>(std::find(names.begin(), names.end(), op.sceneName_) - names.begin());
  auto scene = std::make_unique<Scene>(op.sceneName_, index);
  std::string error;
  // Build first, so that a broken scene leaves the current one running.
  if (!source_->Build(op.prepared_, *scene, error)) {
    Log::Error("Scene '{}' couldn't be loaded: {}", op.sceneName_, error);
    return false;
  }
  op.prepared_.reset();
  for (auto& s : scenes_) rt->UnloadScene(*s);
  scenes_.clear();
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  // Set before any hook or Awake runs, so objects instantiated there land in the new scene.
  active_ = s;
  s->loaded_ = true;

  // A copy, because code run during activation may change the scene's own root list.
  std::vector<GameObject*> roots = s->roots_;
  for (GameObject* r : roots) {
    std::vector<Transform*> stack{r->GetTransform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->GetGameObject()->scene_ = s;
      for (Transform* c : t->Children()) stack.push_back(c);
    }
  }
  // Every object of the tree already knows its scene here, but none has been activated;
  // SceneLoaded follows after activation.
  for (auto& m : rt->Modules()) m->SceneBuilt(*s);
  // Activating one root can destroy a later one, hence the check on each.
  for (GameObject* r : roots)
    if (r->IsAlive()) rt->RefreshActivation(r);
  for (auto& m : rt->Modules()) m->SceneLoaded(*s);
  return true;
}

// Unlike a scene switch, this also empties the persistent scene and drops queued loads.
void SceneManager::UnloadAll() {
  Runtime* rt = Runtime::Current();
  for (auto& s : scenes_) rt->UnloadScene(*s);
  scenes_.clear();
  rt->UnloadScene(*persistent_);
  active_ = nullptr;
  pending_.clear();
}

}  // namespace engine
