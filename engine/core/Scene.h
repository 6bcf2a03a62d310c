// A loaded scene: its root objects in order and the settings block of its file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  // The "settings" object of the scene file (navigation, lighting, ...); may be empty.
  const nlohmann::json& Settings() const { return settings_; }
  void SetSettings(nlohmann::json s) { settings_ = std::move(s); }
  // Adds a built (detached) root object; it joins the scene when the scene activates.
  void AdoptRoot(GameObject* root) { roots_.push_back(root); }

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
  nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace engine
