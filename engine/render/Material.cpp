/*
 * Layers a material's own property values over the defaults its shader declares. The setters write
 * into values_; the float, vector and colour getters try Lookup first, then the shader, then a
 * fixed fallback. FromJson finds the shader before it reads any value, because the shader's
 * declarations decide how a value is parsed, and then stores through the same setters. SetPass
 * makes the material current for immediate-mode drawing.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

Material::Material(Shader* shader) : shader_(shader) {}

// The Object part is default-constructed rather than copied, so the copy is an object of its own
// and the name has to be carried over by hand.
Material::Material(const Material& other)
    : Object(), shader_(other.shader_), values_(other.values_), renderQueue_(other.renderQueue_) {
  SetName(other.Name());
}

Material* Material::Create(Shader* shader) { return RenderModule::Adopt(std::make_unique<Material>(shader)); }

Material* Material::Create(const Material* source) {
  if (!source) return nullptr;
  return RenderModule::Adopt(std::make_unique<Material>(*source));
}

// Setting a name again overwrites its entry, even one of another type. The spare components are
// zeroed, so GetVector on a float of 0.5 gives (0.5, 0, 0, 0).
void Material::SetFloat(const std::string& name, float v) {
  Value& x = values_[name];
  x.type = ShaderPropertyType::Float;
  x.v = {v, 0, 0, 0};
}

void Material::SetColor(const std::string& name, const Color& c) {
  Value& x = values_[name];
  x.type = ShaderPropertyType::Color;
  x.v = {c.r, c.g, c.b, c.a};
}

void Material::SetVector(const std::string& name, const Vector4& v) {
  Value& x = values_[name];
  x.type = ShaderPropertyType::Vector;
  x.v = v;
}

// A null texture still makes an entry: HasProperty then answers true while GetTexture gives null.
void Material::SetTexture(const std::string& name, Texture* t) {
  Value& x = values_[name];
  x.type = ShaderPropertyType::Texture;
  x.texture = t;
}

// Searches this material's own values; on null the callers turn to the shader themselves. The
// pointer holds as long as the entry does, since std::map doesn't move its nodes.
const Material::Value* Material::Lookup(const std::string& name) const {
  if (auto it = values_.find(name); it != values_.end()) return &it->second;
  return nullptr;
}

// The stored type is not checked: on a colour this returns the red component.
float Material::GetFloat(const std::string& name) const {
  if (const Value* v = Lookup(name)) return v->v.x;
  Shader* s = shader_.Get();
  const ShaderProperty* p = s ? s->FindProperty(name) : nullptr;
  return p ? p->value.x : 0.0f;
}

Vector4 Material::GetVector(const std::string& name) const {
  if (const Value* v = Lookup(name)) return v->v;
  Shader* s = shader_.Get();
  const ShaderProperty* p = s ? s->FindProperty(name) : nullptr;
  return p ? p->value : Vector4(0.0f);
}

// A name neither set nor declared gives white here, where GetVector gives zeros.
Color Material::GetColor(const std::string& name) const {
  Vector4 v = HasProperty(name) ? GetVector(name) : Vector4(1.0f);
  return {v.x, v.y, v.z, v.w};
}

Texture* Material::GetTexture(const std::string& name) const {
  const Value* v = Lookup(name);
  return v ? v->texture.Get() : nullptr;
}

bool Material::HasProperty(const std::string& name) const {
  if (values_.count(name)) return true;
  Shader* s = shader_.Get();
  return s && s->FindProperty(name);
}

// Any negative queue means the shader's; 0 counts as a queue set on the material.
int Material::RenderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.Get();
  return s ? s->RenderQueue() : Shader::kGeometryQueue;
}

bool Material::SetPass(int pass) {
  Shader* s = shader_.Get();
  RenderDevice* d = RenderDevice::Current();
  // The tests run left to right, so the shader is asked nothing while null and the device prepares
  // the material last. On failure the current pass is cleared, so that later drawing doesn't go on
  // with an earlier material.
  if (!s || !s->IsSupported() || pass < 0 || pass >= s->PassCount() || !d || !d->PreparePass(*this)) {
    GL::SetCurrentPass(nullptr);
    return false;
  }
  GL::SetCurrentPass(this);
  return true;
}

std::unique_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) {
    error = "a material file needs a \"shader\" name";
    return nullptr;
  }
  std::string shaderName = j["shader"].get<std::string>();
  Shader* shader = Shader::Find(shaderName);
  if (!shader) {
    error = "no shader \"" + shaderName + "\"";
    return nullptr;
  }
  auto m = std::make_unique<Material>(shader);
  AssetDatabase* db = AssetDatabase::Current();
  // A value's kind comes from the shader's declaration, else from its JSON form.
  auto set = [&](const std::string& name, const nlohmann::json& v) -> bool {
    const ShaderProperty* p = shader->FindProperty(name);
    // For an undeclared name, 0.5 becomes a float, [1, 0, 0] a vector, a string that Color::Parse
    // accepts a colour, and everything else is treated as a texture, where only null or a path
    // gets through.
    ShaderPropertyType type = p                                                     ? p->type
                              : v.is_number()                                       ? ShaderPropertyType::Float
                              : v.is_array()                                        ? ShaderPropertyType::Vector
                              : v.is_string() && Color::Parse(v.get<std::string>()) ? ShaderPropertyType::Color
                                                                                    : ShaderPropertyType::Texture;
    switch (type) {
      case ShaderPropertyType::Float:
        if (!v.is_number()) return error = "\"" + name + "\" must be a number", false;
        m->SetFloat(name, v.get<float>());
        return true;
      case ShaderPropertyType::Color:
      case ShaderPropertyType::Vector: {
        // Starts at 1 so that three numbers leave the fourth at 1: [0.2, 0.4, 0.6] becomes (0.2,
        // 0.4, 0.6, 1), an opaque colour.
        Vector4 out(1.0f);
        if (v.is_string()) {
          auto c = Color::Parse(v.get<std::string>());
          if (!c) return error = "\"" + name + "\" is not a colour", false;
          out = {c->r, c->g, c->b, c->a};
        } else if (v.is_array() && v.size() >= 3 && v.size() <= 4) {
          for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return error = "\"" + name + "\" must hold numbers", false;
            out[int(i)] = v[i].get<float>();
          }
        } else {
          return error = "\"" + name + "\" must be a colour or 3 to 4 numbers", false;
        }
        if (type == ShaderPropertyType::Color)
          m->SetColor(name, {out.x, out.y, out.z, out.w});
        else
          m->SetVector(name, out);
        return true;
      }
      case ShaderPropertyType::Texture: {
        if (v.is_null()) return m->SetTexture(name, nullptr), true;
        if (!v.is_string() || !db) return error = "\"" + name + "\" must be a texture path", false;
        std::string texError;
        // The cast gives null both for a failed load and for an asset that is not a Texture.
        auto* t = dynamic_cast<Texture*>(db->LoadAsset(typeid(Texture2D), v.get<std::string>(), texError));
        if (!t) return error = "\"" + name + "\": " + texError, false;
        m->SetTexture(name, t);
        return true;
      }
    }
    return false;
  };
  // nlohmann::json walks its keys in sorted order, so "color" is applied before "properties", and
  // a "_Color" inside "properties" wins.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool ok = true;
    if (key == "shader") continue;
    if (key == "color")
      ok = set("_Color", it.value());
    else if (key == "mainTexture")
      ok = set("_MainTex", it.value());
    else if (key == "renderQueue") {
      if (!it.value().is_number_integer())
        ok = (error = "\"renderQueue\" must be a whole number", false);
      else
        m->SetRenderQueue(it.value().get<int>());
    } else if (key == "properties") {
      if (!it.value().is_object())
        ok = (error = "\"properties\" must be an object", false);
      else
        for (auto p = it.value().begin(); ok && p != it.value().end(); ++p) ok = set(p.key(), p.value());
    } else {
      ok = (error = "unknown key \"" + key + "\"", false);
    }
    // The first bad value ends the reading: the half-filled material is destroyed and `error`
    // keeps its message.
    if (!ok) return nullptr;
  }
  return m;
}

}  // namespace engine
