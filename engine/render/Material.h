// Materials: a shader and the values of its properties (colours, vectors, floats,
// textures by name). Scenes name material files (assets/materials/Snow.json):
//
//   {"shader": "Lit", "color": "#e8f0ff", "mainTexture": "sprites/Snow.png",
//    "properties": {"_PathTex": "sprites/Empty.png", "_Strength": 0.5}, "renderQueue": 3000}
//
// Renderers share their material; a renderer's own copy is made on first use of
// Renderer::GetMaterial, as a mainstream engine does. The main colour ("_Color") is
// what colour and alpha tweens animate (Colorable); tween a renderer's own copy to
// change one object only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Object, public Colorable {
 public:
  struct Value {
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 v{0.0f};
    Ref<Texture> texture;
  };

  explicit Material(Shader* shader = nullptr);
  // A copy with the same shader and values.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // Materials made at run time, kept by the render module until the active scene unloads.
  static Material* Create(Shader* shader);
  static Material* Create(const Material* source);
  // Reads a material file; null with `error` set when it is malformed.
  static std::unique_ptr<Material> FromJson(const nlohmann::json& j, std::string& error);

  Shader* GetShader() const { return shader_.Get(); }
  void SetShader(Shader* shader) { shader_ = shader; }

  Color GetColor() const override { return GetColor("_Color"); }
  void SetColor(const Color& c) override { SetColor("_Color", c); }
  Texture* GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }

  void SetFloat(const std::string& name, float v);
  void SetColor(const std::string& name, const Color& c);
  void SetVector(const std::string& name, const Vector4& v);
  void SetTexture(const std::string& name, Texture* t);
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  Vector4 GetVector(const std::string& name) const;
  Texture* GetTexture(const std::string& name) const;
  // Declared by the shader or set on this material.
  bool HasProperty(const std::string& name) const;
  // The value the shader sees: this material's, else the shader's default.
  const Value* Lookup(const std::string& name) const;
  const std::map<std::string, Value>& Values() const { return values_; }

  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Makes this material's pass `pass` current for immediate-mode drawing. False (and
  // nothing current) when the shader is missing or unusable or has no such pass.
  bool SetPass(int pass);

 private:
  Ref<Shader> shader_;
  std::map<std::string, Value> values_;
  int renderQueue_ = -1;  // -1: the shader's
};

}  // namespace engine
