#include "engine/render/BuiltinShaders.h"

#include "engine/render/Shader.h"

namespace engine {

namespace {

// Diffuse light over a hemisphere ambient and the rim of sky light on the edges turned
// away from the camera are worked out at the vertices (the software renderer shades
// every pixel on the CPU, and the meshes are fine enough for the light to interpolate
// smoothly); the texture and the fog, which must follow the pixel, stay per pixel.
const char* kLitVertex = R"(
out vec3 v_Light;
out vec3 v_Rim;
out vec2 v_UV;
out vec3 v_World;
void main() {
  vec3 n = normalize(mat3(u_Model) * a_Normal);
  v_UV = a_UV;
  v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
  v_Light = fl_Light(n);
  float facing = 1.0 - max(dot(n, normalize(u_CameraPos - v_World + vec3(0.0, 1e-4, 0.0))), 0.0);
  v_Rim = facing * facing * facing * mix(u_AmbientSky.rgb, vec3(1.0), 0.5);
  gl_Position = u_MVP * vec4(a_Position, 1.0);
})";

// The lit colour, the rim (_Rim) on top, then the fog.
const char* kLitFragment = R"(
in vec3 v_Light;
in vec3 v_Rim;
in vec2 v_UV;
in vec3 v_World;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Rim;
void main() {
  vec4 albedo = texture(_MainTex, v_UV) * _Color;
  vec3 lit = albedo.rgb * v_Light + _Rim * v_Rim;
  fragColor = vec4(fl_Fog(lit, v_World), albedo.a);
})";

const char* kUnlitVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_MVP * vec4(a_Position, 1.0);
})";

const char* kUnlitFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
  fragColor = texture(_MainTex, v_UV) * _Color * v_Color;
})";

// The sky's gradient is in its vertex colours; it is drawn at the far plane after the
// opaque scene, so only the pixels the scene leaves open are shaded.
const char* kSkyFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
void main() {
  fragColor = v_Color;
})";

std::vector<ShaderProperty> ColorAndTexture() {
  ShaderProperty color{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}, ""};
  ShaderProperty tex{"_MainTex", ShaderPropertyType::Texture, {0, 0, 0, 0}, "white"};
  return {color, tex};
}

std::vector<ShaderProperty> LitProperties() {
  auto p = ColorAndTexture();
  p.push_back({"_Rim", ShaderPropertyType::Float, {0, 0, 0, 0}, ""});
  return p;
}

}  // namespace

std::unique_ptr<Shader> MakeBuiltinShader(const std::string& name) {
  RenderState opaque;
  RenderState transparent{BlendMode::Alpha, CullMode::Back, false, true};
  // UI, sprites and immediate quads are seen from either side and drawn in order.
  RenderState flat{BlendMode::Alpha, CullMode::Off, false, false};
  RenderState billboard{BlendMode::Alpha, CullMode::Off, false, true};
  if (name == "Lit" || name == "Standard")
    return std::make_unique<Shader>(name, kLitVertex, kLitFragment, opaque, Shader::kGeometryQueue, LitProperties());
  if (name == "Lit/Transparent")
    return std::make_unique<Shader>(name, kLitVertex, kLitFragment, transparent, Shader::kTransparentQueue,
                                    LitProperties());
  if (name == "Hidden/Sky")
    return std::make_unique<Shader>(name, kUnlitVertex, kSkyFragment,
                                    RenderState{BlendMode::Off, CullMode::Off, false, true}, Shader::kGeometryQueue,
                                    std::vector<ShaderProperty>{});
  if (name == "Unlit")
    return std::make_unique<Shader>(name, kUnlitVertex, kUnlitFragment, opaque, Shader::kGeometryQueue,
                                    ColorAndTexture());
  if (name == "Unlit/Transparent")
    return std::make_unique<Shader>(name, kUnlitVertex, kUnlitFragment, transparent, Shader::kTransparentQueue,
                                    ColorAndTexture());
  if (name == "UI/Default")
    return std::make_unique<Shader>(name, kUnlitVertex, kUnlitFragment, flat, Shader::kTransparentQueue,
                                    ColorAndTexture());
  if (name == "Sprites/Default")
    return std::make_unique<Shader>(name, kUnlitVertex, kUnlitFragment, billboard, Shader::kTransparentQueue,
                                    ColorAndTexture());
  return nullptr;
}

}  // namespace engine
