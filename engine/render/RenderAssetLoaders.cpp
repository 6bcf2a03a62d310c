// The render module's side of the asset database: loaders of textures, sprites, meshes
// and materials, and the shaders of assets/shaders/ found by name.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

void RegisterLoaders(AssetDatabase& db) {
  db.RegisterLoader(
      typeid(Texture2D),
      [&db](const std::filesystem::path& file, const std::string&, std::string& error) -> std::unique_ptr<Object> {
        // A check of the assets reads every pixel, so that a file broken past its header
        // is found then rather than when something first draws it.
        return Texture2D::FromFile(file.string(), error, db.Checking());
      });
  db.RegisterLoader(
      typeid(Texture),
      [&db](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        // A texture field names an image file; load it once, as a Texture2D.
        Object* t = db.LoadAsset(typeid(Texture2D), path, error);
        if (!t) return nullptr;
        return static_cast<Texture2D*>(t)->Copy();
      });
  db.RegisterLoader(
      typeid(Sprite),
      [&db](const std::filesystem::path& file, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        auto* tex = static_cast<Texture2D*>(db.LoadAsset(typeid(Texture2D), path, error));
        if (!tex) return nullptr;
        auto s = std::make_unique<Sprite>(tex, Rect{0, 0, float(tex->Width()), float(tex->Height())});
        Vector4 border{0.0f};
        std::string borderError;
        // A broken border file leaves the sprite unsliced; it still draws.
        if (Sprite::ReadBorderFile(file, tex->Width(), tex->Height(), border, borderError))
          s->SetBorder(border);
        else
          Log::Error("{}", borderError);
        s->SetName(std::filesystem::path(path).stem().string());
        return s;
      });
  db.RegisterLoader(
      typeid(Mesh),
      [](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        auto type = Mesh::ParsePrimitive(path);
        if (!type) {
          error = "no mesh \"" + path +
                  "\" (built in: Box, Sphere, Capsule, Cylinder, Plane, Quad, Ramp, Cone, Pine, " +
                  "PineSnow, Rock, Fence, Hill)";
          return nullptr;
        }
        auto m = Mesh::CreatePrimitive(*type);
        m->SetName(path);
        return m;
      });
  db.RegisterLoader(
      typeid(Material),
      [&db](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        nlohmann::json j;
        if (!ReadJsonFile(db.Resolve(path, ".json"), j, error)) return nullptr;
        auto m = Material::FromJson(j, error);
        if (!m) {
          error = path + ": " + error;
          return nullptr;
        }
        m->SetName(std::filesystem::path(path).stem().string());
        return m;
      });
  db.RegisterLoader(
      typeid(Shader),
      [](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        // Shaders are kept by the render module; the asset cache only gets a handle to it.
        error = "name shaders through materials (\"shader\": \"" + path + "\")";
        return nullptr;
      });
}

}  // namespace

void RenderModule::UseAssets(AssetDatabase& assets) {
  assets_ = &assets;
  RegisterLoaders(assets);
}

Shader* RenderModule::FindShader(const std::string& name) {
  if (auto it = shaders_.find(name); it != shaders_.end()) return it->second.get();
  std::unique_ptr<Shader> s = MakeBuiltinShader(name);
  if (!s) {
    AssetDatabase* db = assets_;
    std::string error;
    if (name.empty() || name.find("..") != std::string::npos) {
      error = "not a shader name";
    } else if (db) {
      std::filesystem::path file = db->Resolve("shaders/" + name, ".json");
      nlohmann::json j;
      if (ReadJsonFile(file, j, error)) s = Shader::FromJson(name, j, file.parent_path().string(), error);
    } else {
      error = "no asset folder";
    }
    if (!s) Log::Error("Shader.Find(\"{}\"): {}", name, error);
  }
  Shader* raw = s.get();
  shaders_[name] = std::move(s);  // a miss is remembered too, so it is reported once
  return raw;
}

}  // namespace engine
