// Scenes by name. A load replaces every scene but the persistent one (objects marked
// to survive scene loads). Asynchronous loads report progress and can hold back their
// activation, in which case progress stops at 0.9 until activation is allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs when the scene has been activated (at once if it already has).
  void OnCompleted(std::function<void()> callback);

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::shared_ptr<void> prepared_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  bool allowActivation_ = true;
  bool synchronous_ = false;
  std::vector<std::function<void()>> completed_;
};

// What the asset layer provides: turning a scene name into objects.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual std::vector<std::string> SceneNames() const = 0;
  // Reads and checks the scene file; null with `error` set when it cannot be loaded.
  virtual std::shared_ptr<void> Prepare(const std::string& name, std::string& error) = 0;
  // Builds the prepared scene's objects into `scene` (inert until activated).
  virtual bool Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) = 0;
};

class SceneManager {
 public:
  // Loads at the start of the next frame. An unknown name logs an error and changes nothing.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool Exists(const std::string& name);
  static std::vector<std::string> SceneNames();
  // The scene asked for by name at launch; empty when the game starts as usual. Such a
  // launch still opens the first scene, so its persistent managers come up as in the
  // game, and the first scene's hand-over goes to this scene in place of its usual one.
  static std::string LaunchScene();
  void SetLaunchScene(std::string name) { launchScene_ = std::move(name); }

  // Loads at once, outside the frame (start-up, tests). False when the scene fails.
  bool LoadNow(const std::string& name);
  void SetSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* Source() const { return source_.get(); }
  Scene* Active() const { return active_; }
  Scene* Persistent() const { return persistent_.get(); }
  const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }
  // All scenes whose objects are live: the loaded ones, then the persistent one.
  std::vector<Scene*> AllScenes() const;

  // Runs queued and asynchronous loads; called by the runtime at the start of a frame.
  void Process();
  void UnloadAll();

 private:
  friend class Runtime;
  bool Activate(AsyncOperation& op);
  std::unique_ptr<SceneSource> source_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::string launchScene_;
};

}  // namespace engine
