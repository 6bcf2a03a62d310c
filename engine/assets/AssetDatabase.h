// The content of the game under assets/: the project file (scene list, layers), scenes,
// templates (object trees copied by Instantiate), data assets and media files. Every
// load is cached for the life of the runtime. Loaders of media types (sounds, sprites,
// materials) are registered by the modules that own those types.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"

namespace engine {

class GameObject;
class ScriptableObject;

class AssetDatabase : public Module {
 public:
  using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& assetPath,
                                                       std::string& error)>;

  // Content under `root`; a file it does not hold is looked for under `generated` (what
  // the build makes, such as the sounds), when given.
  explicit AssetDatabase(std::filesystem::path root, std::filesystem::path generated = {});
  ~AssetDatabase() override;
  const char* Name() const override { return "assets"; }

  static AssetDatabase* Current();
  const std::filesystem::path& Root() const { return root_; }
  const Json& Project() const { return project_; }
  std::vector<std::string> SceneNames() const;

  void RegisterLoader(std::type_index type, Loader loader);
  // Media and data assets; null with `error` set when the file is missing or broken.
  Object* LoadAsset(std::type_index type, const std::string& path, std::string& error);
  template <class T>
  T* Load(const std::string& path) {
    std::string error;
    return dynamic_cast<T*>(LoadAsset(typeid(T), path, error));
  }
  // Template trees (detached, never awoken); null with `error` set on failure.
  GameObject* LoadTemplate(const std::string& path, std::string& error);

  // Builds the object trees of a scene or template file into detached roots.
  bool BuildTrees(const Json& objects, const std::string& file, std::vector<GameObject*>& roots,
                  std::vector<std::string>& errors);

  // Loads every scene, template and data asset, checks the data tables' own rules and
  // returns every error found (a missing asset folder or project file is one).
  std::vector<std::string> CheckAll();
  // True while CheckAll runs: loaders then read their files whole, even headless.
  bool Checking() const { return checking_; }

  std::filesystem::path Resolve(const std::string& path, const char* defaultExtension) const;

 private:
  bool LoadProject(std::string& error);
  std::filesystem::path root_;
  bool checking_ = false;
  std::string projectError_;  // why the project file could not be read; empty when it was
  std::filesystem::path generated_;
  Json project_ = Json::object();
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> assets_;
  std::map<std::string, GameObject*> templates_;
  std::vector<std::string> loadingTemplates_;
};

// Templates of the Resources folder (assets/resources/), loaded by path.
class Resources {
 public:
  static GameObject* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path);
  // Every template of a folder of assets/resources/ and its subfolders, in path order;
  // empty when the folder does not exist. Broken templates are logged and left out.
  static std::vector<GameObject*> LoadAll(const std::string& folder);
  // The roots of those templates that carry a T, as that T.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder);
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Resources::Load(const std::string& path) {
  GameObject* root = Load(path);
  return root ? root->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> engine::Resources::LoadAll(const std::string& folder) {
  std::vector<T*> out;
  for (GameObject* root : LoadAll(folder))
    if (T* t = root->GetComponent<T>()) out.push_back(t);
  return out;
}
