// Shaders by name. Built-in ones ("Lit", "Lit/Transparent", "Unlit", "Unlit/Transparent",
// "UI/Default", "Sprites/Default") come with the engine; the game ships its own as
// assets/shaders/<name>.json, for example assets/shaders/Snow/Ground.json:
//
//   {"vertex": "Ground.vert", "fragment": "Ground.frag",       (GLSL files beside it)
//    "queue": "Geometry" | "Transparent" | <number>,
//    "blend": "off" | "alpha" | "additive", "cull": "back" | "front" | "off",
//    "zwrite": true, "ztest": true,
//    "properties": {"_Color": {"type": "color", "default": "#ffffff"},
//                   "_PathTex": {"type": "texture", "default": "black"}}}
//
// Sources are GLSL ES 3.00 without the #version line. The engine puts before the
// vertex source the inputs a_Position, a_Normal, a_UV, a_Color, the uniforms u_MVP,
// u_Model, u_ViewProj, u_LightDir, u_LightColor, u_AmbientSky, u_AmbientGround,
// u_CameraPos, `vec3 fl_Ambient(vec3 normal)` and `vec3 fl_Light(vec3 normal)` (the
// sun's diffuse light over that ambient), for lighting at the vertices; before
// the fragment source `out vec4 fragColor`, the light uniforms u_LightDir, u_LightColor,
// u_Ambient, the environment's u_AmbientSky, u_AmbientGround, u_FogColor, u_FogRange,
// u_CameraPos (see RenderEnvironment.h) and the helpers `vec3 fl_Ambient(vec3 normal)`,
// `vec3 fl_Fog(vec3 colour, vec3 world)` and `vec3 fl_FogAtDistance(vec3 colour, float d)`.
// Material properties reach the shader as uniforms of the same name (vec4 for colours
// and vectors, float, sampler2D).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 value{0.0f};         // default of colours, vectors and floats (x)
  std::string defaultTexture;  // "white" or "black" for textures
};

class Shader final : public Object {
 public:
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  // The shader of that name, or null (with an error logged once) when none exists.
  static Shader* Find(const std::string& name);

  Shader(std::string name, std::string vertexSource, std::string fragmentSource, RenderState state, int queue,
         std::vector<ShaderProperty> properties);
  ~Shader() override;
  // Reads a shader file; null with `error` set when it is malformed.
  static std::unique_ptr<Shader> FromJson(const std::string& name, const nlohmann::json& j,
                                          const std::string& directory, std::string& error);

  const std::string& VertexSource() const { return vertex_; }
  const std::string& FragmentSource() const { return fragment_; }
  const RenderState& State() const { return state_; }
  int RenderQueue() const { return queue_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  const ShaderProperty* FindProperty(const std::string& name) const;
  int PassCount() const { return 1; }

  // False once the device could not compile it.
  bool IsSupported() const { return supported_; }
  void MarkUnsupported() { supported_ = false; }
  uint32_t GpuHandle() const { return handle_; }

 private:
  std::string vertex_, fragment_;
  RenderState state_;
  int queue_;
  std::vector<ShaderProperty> properties_;
  bool supported_ = true;
  uint32_t handle_;
};

}  // namespace engine
