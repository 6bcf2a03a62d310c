/*
 * Turns JSON files under the asset folder into scenes, templates and data assets, and caches the
 * latter two by path. Scenes and templates share one route: BuildTrees runs a TreeBuilder over an
 * array of nodes, which creates the objects, resolves references between them at the end, and
 * destroys the result if there was any error. A node may instance a template, which leads back
 * into LoadTemplate and a nested builder. LoadAsset serves the other types through registered
 * loaders or the type registry. The constructor connects the database to the runtime's scene
 * source and to the global asset hooks, and CheckAll loads the content to collect its errors.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/TextFile.h"

namespace engine {

namespace {

// Builds the objects of one file: nodes, then references once everything exists.
class TreeBuilder {
 public:
  TreeBuilder(AssetDatabase& db, Runtime& rt, std::string file) : db_(db), rt_(rt) {
    ctx_.file = std::move(file);
    // The callback holds this builder's address, so the builder must stay where it was
    // constructed. The location is saved with the reference because the context will have moved on
    // by the time it is resolved.
    ctx_.deferRef = [this](const std::string& ref, std::function<std::string(GameObject*)> apply) {
      deferred_.push_back({ref, std::move(apply), ctx_.Where()});
    };
  }

  // All or nothing: the caller's list is extended only when the whole file built without errors.
  // Errors are gathered as the build goes on, so one run can report several mistakes.
  bool Build(const Json& nodes, std::vector<GameObject*>& roots) {
    if (!nodes.is_array()) {
      ctx_.Error("\"objects\" must be an array of objects");
      return false;
    }
    for (const auto& n : nodes)
      if (GameObject* go = BuildNode(n, nullptr, "", 1)) roots_.push_back(go);
    // Running after the last node lets a reference point to an object that appears later in the
    // file. A failed lookup passes null to apply, which answers with an error text or an empty
    // string.
    for (auto& d : deferred_) {
      std::string error = d.apply(Lookup(d.ref));
      if (!error.empty()) ctx_.errors.push_back(d.where + ": " + error);
    }
    if (!ctx_.errors.empty()) {
      for (GameObject* r : roots_) rt_.DestroyImmediate(r);
      return false;
    }
    roots.insert(roots.end(), roots_.begin(), roots_.end());
    return true;
  }

  std::vector<std::string>& Errors() { return ctx_.errors; }

 private:
  struct Deferred {
    std::string ref;
    std::function<std::string(GameObject*)> apply;
    std::string where;
  };

  // Resolves "head" or "head/child/path". The head is tried as an id first and then as the name of
  // a root, so an id hides a root of the same name. For "door/frame/handle" the head is "door",
  // and "frame/handle" is searched from that object's transform.
  GameObject* Lookup(const std::string& ref) const {
    size_t slash = ref.find('/');
    std::string head = ref.substr(0, slash);
    GameObject* start = nullptr;
    if (auto it = ids_.find(head); it != ids_.end())
      start = it->second;
    else
      for (GameObject* r : roots_)
        if (r->Name() == head) {
          start = r;
          break;
        }
    // Without a slash the whole string was the head, and the start object is the answer.
    if (!start || slash == std::string::npos) return start;
    Transform* t = start->GetTransform()->Find(ref.substr(slash + 1));
    return t ? t->GetGameObject() : nullptr;
  }

  // Keys that are absent leave the transform alone, so an instance keeps the template's values for
  // whatever its node does not give.
  void ReadPose(GameObject* go, const Json& n) {
    Transform* t = go->GetTransform();
    if (n.contains("position")) {
      ctx_.field = "position";
      Vector3 p;
      if (Serializer<Vector3>::Read(n["position"], p, ctx_)) t->SetLocalPosition(p);
    }
    if (n.contains("rotation")) {
      ctx_.field = "rotation";
      Quaternion q;
      if (Serializer<Quaternion>::Read(n["rotation"], q, ctx_)) t->SetLocalRotation(q);
    }
    if (n.contains("scale")) {
      ctx_.field = "scale";
      Vector3 s;
      float uniform;
      // A single number scales all axes alike: 2 means (2, 2, 2).
      if (n["scale"].is_number()) {
        if (detail::ReadFloat(n["scale"], uniform, ctx_)) t->SetLocalScale(Vector3(uniform));
      } else if (Serializer<Vector3>::Read(n["scale"], s, ctx_))
        t->SetLocalScale(s);
    }
    // The context is shared by the whole build; a leftover field name would show up in later,
    // unrelated errors.
    ctx_.field.clear();
  }

  Component* ReadComponent(GameObject* go, const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx_.Error("a component needs a \"type\"");
      return nullptr;
    }
    std::string typeName = c["type"].get<std::string>();
    ctx_.component = typeName;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    Component* comp = nullptr;
    // The checks run in this order because each relies on the one before: the type must be known
    // before its create function can be tested, and creatable before a component is added.
    if (!type || !type->isComponent)
      ctx_.Error("unknown component type");
    else if (!type->create)
      ctx_.Error("abstract component type");
    else if (typeName == "Transform")
      ctx_.Error("the transform is given by position, rotation and scale");
    else {
      comp = go->AddComponent(type);
      type->ReadFields(*comp, c, ctx_, {"type"});
    }
    ctx_.component.clear();
    return comp;
  }

  // Returns null only when the object itself cannot be made. Later mistakes in the node are
  // recorded and building goes on, and Build then discards the whole tree.
  GameObject* BuildNode(const Json& n, Transform* parent, const std::string& parentPath, int depth) {
    if (!n.is_object()) {
      ctx_.object = parentPath;
      ctx_.Error("an object must be a JSON object");
      return nullptr;
    }
    // Each level of children is a level of recursion here and in every walk of the
    // hierarchy later on; no real content comes near this.
    if (depth > kMaxDepth) {
      ctx_.object = parentPath;
      ctx_.Error("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
      return nullptr;
    }
    // Has to match the keys read below: a key missing from this list is reported as unknown even
    // if code handles it.
    static const char* kKeys[] = {"name",     "id",    "tag",        "layer",    "active",   "position",
                                  "rotation", "scale", "components", "children", "instance", "modify"};
    std::string name;
    if (n.contains("name")) {
      if (n["name"].is_string()) {
        name = n["name"].get<std::string>();
      } else {
        // No object exists yet to name, so the error is placed at the parent.
        ctx_.object = parentPath;
        ctx_.Error("\"name\" must be a string, got " + n["name"].dump());
        return nullptr;
      }
    }
    GameObject* go = nullptr;
    if (n.contains("instance")) {
      std::string error;
      // The template is built by its own TreeBuilder with its own ids, so this file's references
      // cannot use ids declared inside the template.
      GameObject* tpl = n["instance"].is_string() ? db_.LoadTemplate(n["instance"].get<std::string>(), error) : nullptr;
      if (!tpl) {
        ctx_.object = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.Error(error.empty() ? "\"instance\" must be a template path" : error);
        return nullptr;
      }
      // The node works on a clone, which leaves the cached template unchanged for other instances.
      go = rt_.CloneDetached(tpl);
      if (name.empty()) name = tpl->Name();
    } else {
      go = rt_.CreateGameObject(name.empty() ? "GameObject" : name, nullptr, nullptr);
    }
    if (!name.empty()) go->SetName(name);
    std::string path = parentPath.empty() ? go->Name() : parentPath + "/" + go->Name();
    ctx_.object = path;
    for (auto it = n.begin(); it != n.end(); ++it)
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
        ctx_.Error("unknown key \"" + it.key() + "\"");
    if (parent) go->GetTransform()->SetParent(parent, false);

    if (n.contains("id")) {
      if (!n["id"].is_string())
        ctx_.Error("\"id\" must be a string");
      else if (!ids_.emplace(n["id"].get<std::string>(), go).second)
        ctx_.Error("duplicate id \"" + n["id"].get<std::string>() + "\"");
    }
    if (n.contains("tag")) {
      if (n["tag"].is_string())
        go->SetTag(n["tag"].get<std::string>());
      else
        ctx_.Error("\"tag\" must be a string");
    }
    if (n.contains("layer")) {
      const Json& l = n["layer"];
      // Accepts a layer name or an integer; other JSON types become -1 and fail the range test.
      int64_t layer = l.is_string()           ? LayerMask::NameToLayer(l.get<std::string>())
                      : l.is_number_integer() ? l.get<int64_t>()
                                              : -1;
      // The test is made in 64 bits before narrowing: 4294967296 is refused here, whereas cast to
      // int first it would typically turn into layer 0.
      if (layer < 0 || layer >= 32)
        ctx_.Error("unknown layer " + l.dump());
      else
        go->SetLayer(static_cast<int>(layer));
    }
    if (n.contains("active")) {
      if (n["active"].is_boolean())
        go->SetActive(n["active"].get<bool>());
      else
        ctx_.Error("\"active\" must be true or false");
    }
    ReadPose(go, n);

    if (n.contains("components")) {
      if (!n["components"].is_array())
        ctx_.Error("\"components\" must be an array");
      else
        for (const auto& c : n["components"]) ReadComponent(go, c);
    }
    if (n.contains("modify") && !n["modify"].is_array()) ctx_.Error("\"modify\" must be an array");
    // Runs after the node's own components and before its children. An entry can therefore reach a
    // component added just above, but not a child listed under "children" in the same node.
    if (n.contains("modify") && n["modify"].is_array()) {
      // Changes fields of components that came with the template instance.
      for (const auto& m : n["modify"]) {
        // The previous entry may have left the path of a child here.
        ctx_.object = path;
        if (!m.is_object() || (m.contains("path") && !m["path"].is_string()) || !m.contains("type") ||
            !m["type"].is_string()) {
          ctx_.Error("modify: each entry needs a \"type\" string, an optional \"path\" string and \"fields\"");
          continue;
        }
        std::string sub = m.value("path", std::string());
        std::string typeName = m["type"].get<std::string>();
        // An empty or absent path means the instance's root object.
        Transform* t = sub.empty() ? go->GetTransform() : go->GetTransform()->Find(sub);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!t) {
          ctx_.Error("modify: no child \"" + sub + "\"");
          continue;
        }
        ctx_.object = t->Path();
        Component* target = nullptr;
        // Takes the first component that is of the named type or derives from it. Its fields are
        // then read through its own type, so an entry naming a base type can still set fields of
        // the derived one.
        for (auto& c : t->GetGameObject()->Components())
          if (type && c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) {
            target = c.get();
            break;
          }
        ctx_.component = typeName;
        if (!target)
          ctx_.Error("modify: no component of this type");
        else if (!m.contains("fields") || !m["fields"].is_object())
          ctx_.Error("modify: \"fields\" must be an object");
        else
          target->GetTypeInfo()->ReadFields(*target, m["fields"], ctx_);
        ctx_.component.clear();
      }
    }
    if (n.contains("children")) {
      if (!n["children"].is_array())
        ctx_.Error("\"children\" must be an array");
      else
        for (const auto& c : n["children"]) BuildNode(c, go->GetTransform(), path, depth + 1);
    }
    return go;
  }

  // Roots are level 1, so level 256 is still built and level 257 is refused.
  static constexpr int kMaxDepth = 256;

  AssetDatabase& db_;
  Runtime& rt_;
  LoadContext ctx_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<GameObject*> roots_;
  std::vector<Deferred> deferred_;
};

// Scenes of the scene list, from assets/scenes/<name>.json.
class JsonSceneSource : public SceneSource {
 public:
  explicit JsonSceneSource(AssetDatabase& db) : db_(db) {}
  std::vector<std::string> SceneNames() const override { return db_.SceneNames(); }
  // Reads and parses the file without creating any objects; the JSON is handed to Build as an
  // opaque pointer. Names outside the project's scene list are refused even if a file exists.
  std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override {
    auto names = SceneNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      error = "not in the scene list";
      return nullptr;
    }
    auto json = std::make_shared<Json>();
    if (!ReadJsonFile(db_.Resolve("scenes/" + name, ".json"), *json, error)) return nullptr;
    if (!json->is_object() || !json->contains("objects")) {
      error = "scenes/" + name + ".json: a scene file needs an \"objects\" array";
      return nullptr;
    }
    return json;
  }
  bool Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) override {
    // The pointer must come from Prepare above, which stores a Json in it.
    const Json& json = *static_cast<const Json*>(prepared.get());
    std::vector<GameObject*> roots;
    std::vector<std::string> errors;
    if (!db_.BuildTrees(json["objects"], "scenes/" + scene.Name() + ".json", roots, errors)) {
      error.clear();
      for (auto& e : errors) error += (error.empty() ? "" : "\n") + e;
      return false;
    }
    // Settings and roots are applied only after a successful build, so a failed one leaves the
    // scene as it was.
    if (json.contains("settings") && json["settings"].is_object()) scene.SetSettings(json["settings"]);
    for (GameObject* r : roots) scene.AdoptRoot(r);
    return true;
  }

 private:
  AssetDatabase& db_;
};

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root, std::filesystem::path generated)
    : root_(std::move(root)), generated_(std::move(generated)) {
  // A failure does not stop construction: the database goes on with an empty scene list, and the
  // saved text lets CheckAll report the problem again.
  if (!LoadProject(projectError_)) Log::Error("project file: {}", projectError_);
  // The hooks are global and capture nothing. They look up the current database at each call
  // instead of keeping this one's address, and return null when there is none.
  AssetHooks::loadAsset = [](std::type_index type, const std::string& path, std::string& error) -> Object* {
    AssetDatabase* db = Current();
    return db ? db->LoadAsset(type, path, error) : nullptr;
  };
  AssetHooks::loadTemplate = [](const std::string& path, std::string& error) -> GameObject* {
    AssetDatabase* db = Current();
    return db ? db->LoadTemplate(path, error) : nullptr;
  };
  // The source keeps a reference to this database, so it must not be used after the database is
  // gone. Without a current runtime no source is installed.
  if (Runtime* rt = Runtime::Current()) rt->Scenes().SetSource(std::make_unique<JsonSceneSource>(*this));
}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase* AssetDatabase::Current() { return Runtime::CurrentModule<AssetDatabase>(); }

bool AssetDatabase::LoadProject(std::string& error) {
  Json p;
  if (!ReadJsonFile(root_ / "project.json", p, error)) return false;
  if (!p.is_object()) {
    error = "project.json must hold an object";
    return false;
  }
  // Reached only once the file is read and holds an object; on an earlier return the previous
  // project data stays.
  project_ = p;
  std::vector<std::string> layers;
  if (p.contains("layers") && p["layers"].is_array())
    for (const auto& l : p["layers"])
      if (l.is_string()) layers.push_back(l.get<std::string>());
  // Nodes may give their layer by name, so the names have to be in place before any scene or
  // template is built.
  LayerMask::SetLayerNames(layers);
  return true;
}

std::vector<std::string> AssetDatabase::SceneNames() const {
  std::vector<std::string> names;
  if (project_.contains("scenes") && project_["scenes"].is_array())
    for (const auto& s : project_["scenes"])
      if (s.is_string()) names.push_back(s.get<std::string>());
  return names;
}

// `file` exists, or is a name without extension of a file that exists ("sounds/Coin"
// for sounds/Coin.wav: loaders of media choose the extension).
static bool Holds(const std::filesystem::path& file) {
  // The error code overload keeps a missing folder from throwing; the loop below then has nothing
  // to visit and the answer is false.
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return true;
  if (file.has_extension()) return false;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec))
    if (e.path().stem() == file.filename()) return true;
  return false;
}

// Looks in the asset folder first and in the generated folder second, so a file in the former
// wins. For example, "scenes/Main" with ".json" becomes scenes/Main.json under each root. If
// neither has it, the path in the asset folder is returned, and a later read error names that one.
std::filesystem::path AssetDatabase::Resolve(const std::string& path, const char* defaultExtension) const {
  std::filesystem::path p = root_ / path;
  if (!p.has_extension() && defaultExtension) p += defaultExtension;
  if (generated_.empty() || Holds(p)) return p;
  std::filesystem::path g = generated_ / path;
  if (!g.has_extension() && defaultExtension) g += defaultExtension;
  return Holds(g) ? g : p;
}

void AssetDatabase::RegisterLoader(std::type_index type, Loader loader) { loaders_[type] = std::move(loader); }

// Returns the cached object for a path or loads it, with null and an error text on failure. A
// registered loader takes precedence; the type registry is consulted only for types without one.
// Failures are not cached, so the next request tries the file again.
Object* AssetDatabase::LoadAsset(std::type_index type, const std::string& path, std::string& error) {
  if (path.find("..") != std::string::npos) {
    error = "asset path \"" + path + "\" leaves the asset folder";
    return nullptr;
  }
  auto l = loaders_.find(type);
  const TypeInfo* wanted = l == loaders_.end() ? TypeRegistry::Find(type) : nullptr;
  // A data asset is one object whatever type it is asked for as.
  bool isData = wanted && wanted->isScriptableObject;
  // Data assets share a single key type, so asking for one path as a base type and later as a
  // derived type gives the same object. Assets from loaders are kept apart by the requested type.
  auto key = std::make_pair(isData ? std::type_index(typeid(ScriptableObject)) : type, path);
  if (auto it = assets_.find(key); it != assets_.end()) {
    Object* o = it->second.get();
    // The shared key makes this check necessary: the object may have been loaded earlier as a
    // different data type.
    if (isData && !(o->GetTypeInfo() && o->GetTypeInfo()->IsA(wanted))) {
      error = path + " is not a " + wanted->name;
      return nullptr;
    }
    return o;
  }

  std::unique_ptr<Object> asset;
  if (l != loaders_.end()) {
    // No default extension is given, so the loader may receive a path without one and has to find
    // the file itself.
    asset = l->second(Resolve(path, nullptr), path, error);
  } else {
    // Data assets: {"type": "<registered ScriptableObject>", ...fields}.
    if (!isData) {
      error = "no loader for assets of this type (\"" + path + "\")";
      return nullptr;
    }
    Json j;
    if (!ReadJsonFile(Resolve(path, ".json"), j, error)) return nullptr;
    std::string typeName =
        j.is_object() && j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : std::string();
    const TypeInfo* actual = TypeRegistry::Find(typeName);
    // The file decides the concrete type; it has to be creatable and be the requested type or
    // derive from it.
    if (!actual || !actual->isScriptableObject || !actual->create || !actual->IsA(wanted)) {
      error = path + ": \"type\" must name a data asset type of " + wanted->name;
      return nullptr;
    }
    asset.reset(actual->create());
    LoadContext ctx;
    ctx.file = path;
    actual->ReadFields(*asset, j, ctx, {"type"});
    // One bad field rejects the whole asset, which is freed on return and never reaches the cache.
    if (!ctx.errors.empty()) {
      error.clear();
      for (auto& e : ctx.errors) error += (error.empty() ? "" : "\n") + e;
      return nullptr;
    }
    auto* so = static_cast<ScriptableObject*>(asset.get());
    // Path and name are set before OnLoaded because that call may report problems by path, as
    // AnimatorController's does. "data/Hero" gives the name "Hero".
    so->SetAssetPath(path);
    so->SetName(std::filesystem::path(path).stem().string());
    so->OnLoaded();
  }
  if (!asset) {
    // A loader may return null without giving a reason, but callers still get a message.
    if (error.empty()) error = "cannot load \"" + path + "\"";
    return nullptr;
  }
  if (asset->Name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
  Object* raw = asset.get();
  // The map takes ownership, and the raw pointer taken above stays valid because only the owner
  // changes.
  assets_[key] = std::move(asset);
  return raw;
}

GameObject* AssetDatabase::LoadTemplate(const std::string& path, std::string& error) {
  // A cached template that has been destroyed since is not returned; the file is loaded again and
  // the entry replaced.
  if (auto it = templates_.find(path); it != templates_.end() && it->second->IsAlive()) return it->second;
  if (path.find("..") != std::string::npos) {
    error = "template path \"" + path + "\" leaves the asset folder";
    return nullptr;
  }
  // The list holds the templates being built at this moment. If A instances B and B instances A,
  // the second request for A finds the list [A, B] and fails here instead of recursing without
  // end.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end()) {
    error = "template \"" + path + "\" contains itself";
    return nullptr;
  }
  Json j;
  if (!ReadJsonFile(Resolve(path, ".json"), j, error)) return nullptr;
  if (!j.is_object()) {
    error = path + ": a template file holds one object";
    return nullptr;
  }
  loadingTemplates_.push_back(path);
  std::vector<GameObject*> roots;
  std::vector<std::string> errors;
  // Build expects an array of nodes, so the single object is wrapped in one.
  Json one = Json::array();
  one.push_back(std::move(j));  // moved, not copied: copying a deep tree recurses
  bool ok = BuildTrees(one, path + ".json", roots, errors);
  // Popped before the result is examined, so a failed template can be requested again without
  // being taken for a cycle.
  loadingTemplates_.pop_back();
  if (!ok || roots.size() != 1) {
    error.clear();
    for (auto& e : errors) error += (error.empty() ? "" : "\n") + e;
    return nullptr;
  }
  templates_[path] = roots[0];
  return roots[0];
}

// Appends to both lists: roots only on success, errors with whatever the builder gathered. A
// missing runtime is reported as an error too, since objects cannot be created without one.
bool AssetDatabase::BuildTrees(const Json& objects, const std::string& file, std::vector<GameObject*>& roots,
                               std::vector<std::string>& errors) {
  Runtime* rt = Runtime::Current();
  if (!rt) {
    errors.push_back(file + ": no runtime");
    return false;
  }
  TreeBuilder b(*this, *rt, file);
  bool ok = b.Build(objects, roots);
  for (auto& e : b.Errors()) errors.push_back(e);
  return ok;
}

std::vector<std::string> AssetDatabase::CheckAll() {
  checking_ = true;
  // Clears the flag on each way out, including the early return below.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{checking_};
  std::vector<std::string> errors;
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) return {"assets: " + root_.string() + " is not a folder"};
  if (!projectError_.empty()) errors.push_back("project file: " + projectError_);
  if (SceneNames().empty()) errors.push_back("project.json: the scene list is empty");
  Runtime* rt = Runtime::Current();
  // Calls back with each JSON file below a folder, subfolders included, in sorted order so that
  // reports do not depend on the file system's order. The name is relative to the asset folder and
  // has no extension: templates/props/Tree.json arrives as "templates/props/Tree". A missing
  // folder is skipped.
  auto scan = [&](const char* folder, auto&& each) {
    std::filesystem::path dir = root_ / folder;
    if (!std::filesystem::exists(dir)) return;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      std::string rel = std::filesystem::relative(f, root_).replace_extension("").generic_string();
      each(rel);
    }
  };
  for (const std::string& name : SceneNames()) {
    std::string error;
    auto prepared = rt->Scenes().Source()->Prepare(name, error);
    if (!prepared) {
      errors.push_back("scene " + name + ": " + error);
      continue;
    }
    // Scenes are built into a temporary one through the same source that real loading uses, and
    // its roots are destroyed right after. If the build fails no roots were adopted, and the loop
    // has nothing to do.
    Scene scratch(name, -1);
    if (!rt->Scenes().Source()->Build(prepared, scratch, error)) errors.push_back(error);
    for (GameObject* r : scratch.RootObjects()) rt->DestroyImmediate(r);
  }
  for (const char* folder : {"templates", "resources"})
    scan(folder, [&](const std::string& rel) {
      std::string error;
      if (!LoadTemplate(rel, error)) errors.push_back(error);
    });
  scan("data", [&](const std::string& rel) {
    std::string error;
    // Asking for the base type accepts a data asset of any registered type.
    auto* asset = static_cast<ScriptableObject*>(LoadAsset(typeid(ScriptableObject), rel, error));
    if (!asset) {
      errors.push_back(error);
      return;
    }
    std::vector<std::string> problems;
    // Validate covers what a successful load does not: the asset exists at this point, and its
    // complaints are listed under its file name.
    asset->Validate(problems);
    for (const std::string& p : problems) errors.push_back(rel + ".json: " + p);
  });
  return errors;
}

// Returns the cached template itself, not a copy, so changes to it are seen by later callers. A
// failure is logged and gives null.
GameObject* Resources::Load(const std::string& path) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) return nullptr;
  std::string error;
  GameObject* root = db->LoadTemplate("resources/" + path, error);
  if (!root) Log::Error("Resources.Load(\"{}\"): {}", path, error);
  return root;
}

std::vector<GameObject*> Resources::LoadAll(const std::string& folder) {
  std::vector<GameObject*> roots;
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) return roots;
  // The absolute case needs its own test: joining an absolute path to a folder with the path
  // operator discards the folder.
  if (folder.find("..") != std::string::npos || std::filesystem::path(folder).is_absolute()) {
    Log::Error("Resources.LoadAll(\"{}\"): the folder leaves the asset folder", folder);
    return roots;
  }
  const std::filesystem::path resources = db->Root() / "resources";
  std::error_code ec;
  // A folder that does not exist gives an empty list without a log entry.
  if (!std::filesystem::is_directory(resources / folder, ec)) return roots;
  std::vector<std::string> paths;
  for (auto& e : std::filesystem::recursive_directory_iterator(resources / folder, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json")
      paths.push_back(std::filesystem::relative(e.path(), resources).replace_extension("").generic_string());
  // Directory iteration has no defined order; sorting makes the result the same on each run.
  std::sort(paths.begin(), paths.end());
  // The paths are relative to "resources" because Load adds that prefix itself: the folder
  // "enemies" yields "enemies/Bat". A file that fails is logged there and left out, and the rest
  // are still returned.
  for (const std::string& path : paths)
    if (GameObject* root = Load(path)) roots.push_back(root);
  return roots;
}

}  // namespace engine
