/*
 * Holds a shader's sources, fixed-function state, queue and properties, and builds one from a JSON
 * description. FromJson works in order through sources, state, queue and properties; the first
 * problem fills `error` and returns null, so no half-built shader gets out. Lookup by name goes
 * through the running render module, and the destructor has the current device forget the shader's
 * handle.
 */
#include "engine/render/Shader.h"

#include "engine/core/TextFile.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, RenderState state, int queue,
               std::vector<ShaderProperty> properties)
    : vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      state_(state),
      queue_(queue),
      properties_(std::move(properties)),
      handle_(NewGpuHandle()) {
  SetName(std::move(name));
}

Shader::~Shader() {
  if (RenderDevice* d = RenderDevice::Current()) d->Forget(handle_);
}

// Gives null when no render module is running.
Shader* Shader::Find(const std::string& name) {
  RenderModule* m = RenderModule::Current();
  return m ? m->FindShader(name) : nullptr;
}

// The pointer leads into this shader's own list, so it must not outlive the shader.
const ShaderProperty* Shader::FindProperty(const std::string& name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

// A missing key counts as success and leaves `out` at its default. A value that is no string, or
// matches no choice, fails: "blend": "add" reports that "blend" has an unknown value "add".
template <class E>
bool ReadChoice(const nlohmann::json& j, const char* key, std::initializer_list<std::pair<const char*, E>> choices,
                E& out, std::string& error) {
  // Must come first: reading a missing key from a const JSON object is not allowed.
  if (!j.contains(key)) return true;
  if (j[key].is_string())
    for (const auto& [n, v] : choices)
      if (j[key].get<std::string>() == n) {
        out = v;
        return true;
      }
  error = std::string("\"") + key + "\" has an unknown value " + j[key].dump();
  return false;
}

}  // namespace

std::unique_ptr<Shader> Shader::FromJson(const std::string& name, const nlohmann::json& j, const std::string& directory,
                                         std::string& error) {
  if (!j.is_object()) {
    error = "a shader file holds an object";
    return nullptr;
  }
  std::string sources[2];
  const char* keys[2] = {"vertex", "fragment"};
  for (int k = 0; k < 2; ++k) {
    if (!j.contains(keys[k]) || !j[keys[k]].is_string()) {
      error = std::string("\"") + keys[k] + "\" must name a GLSL file";
      return nullptr;
    }
    std::string file = j[keys[k]].get<std::string>();
    // Refuses absolute paths and any name containing two dots in a row, so "../a.glsl" and also
    // "a..b.glsl" are turned down before a file is opened.
    if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/')) {
      error = "shader source \"" + file + "\" leaves the shader folder";
      return nullptr;
    }
    std::optional<std::string> text = ReadTextFile(directory + "/" + file);
    if (!text) {
      error = "cannot read " + directory + "/" + file;
      return nullptr;
    }
    sources[k] = std::move(*text);
  }
  RenderState state;
  // The || stops at the first failure, so `error` tells of "blend" when both values are bad.
  if (!ReadChoice<BlendMode>(j, "blend",
                             {{"off", BlendMode::Off}, {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}},
                             state.blend, error) ||
      !ReadChoice<CullMode>(j, "cull", {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}},
                            state.cull, error))
    return nullptr;
  // An absent key keeps the default of true; a present value that is not a boolean turns the flag
  // off.
  if (j.contains("zwrite")) state.zWrite = j["zwrite"].is_boolean() && j["zwrite"].get<bool>();
  if (j.contains("ztest")) state.zTest = j["ztest"].is_boolean() && j["ztest"].get<bool>();
  // Blending picks the default queue: "blend": "alpha" without a "queue" lands in
  // kTransparentQueue. An explicit "queue" below overrides it.
  int queue = state.blend == BlendMode::Off ? kGeometryQueue : kTransparentQueue;
  if (j.contains("queue")) {
    const auto& q = j["queue"];
    // Whole numbers are taken as they are. A fraction such as 2.5 matches neither name in the
    // comparisons that follow and ends in the error.
    if (q.is_number_integer())
      queue = q.get<int>();
    else if (q == "Geometry")
      queue = kGeometryQueue;
    else if (q == "Transparent")
      queue = kTransparentQueue;
    else {
      error = "\"queue\" must be \"Geometry\", \"Transparent\" or a number";
      return nullptr;
    }
  }
  std::vector<ShaderProperty> props;
  if (j.contains("properties")) {
    if (!j["properties"].is_object()) {
      error = "\"properties\" must be an object";
      return nullptr;
    }
    // nlohmann::json keeps object keys sorted, so the properties come out in name order, not in
    // the order of the file.
    for (auto it = j["properties"].begin(); it != j["properties"].end(); ++it) {
      ShaderProperty p;
      p.name = it.key();
      const auto& d = it.value();
      // Anything but an object with a string "type" leaves this empty and falls through to the
      // error at the end of the chain. Every branch can therefore rely on `d` being an object.
      std::string type =
          d.is_object() && d.contains("type") && d["type"].is_string() ? d["type"].get<std::string>() : std::string();
      if (type == "color") {
        p.type = ShaderPropertyType::Color;
        // White stays in place when the default is missing or cannot be parsed.
        p.value = {1, 1, 1, 1};
        if (d.contains("default") && d["default"].is_string())
          if (auto c = Color::Parse(d["default"].get<std::string>())) p.value = {c->r, c->g, c->b, c->a};
      } else if (type == "vector") {
        p.type = ShaderPropertyType::Vector;
        // Takes up to four numbers and skips other entries without shifting the rest: [2, "x", 5]
        // sets components 0 and 2 and leaves 1 and 3 as they were.
        if (d.contains("default") && d["default"].is_array())
          for (size_t i = 0; i < 4 && i < d["default"].size(); ++i)
            if (d["default"][i].is_number()) p.value[int(i)] = d["default"][i].get<float>();
      } else if (type == "float") {
        p.type = ShaderPropertyType::Float;
        // A float lives in the first component of the shared four-component value.
        if (d.contains("default") && d["default"].is_number()) p.value.x = d["default"].get<float>();
      } else if (type == "texture") {
        p.type = ShaderPropertyType::Texture;
        // Only the texture's name is stored here; nothing is loaded.
        p.defaultTexture =
            d.contains("default") && d["default"].is_string() ? d["default"].get<std::string>() : std::string("white");
      } else {
        error = "property \"" + p.name + "\" needs a \"type\": color, vector, float or texture";
        return nullptr;
      }
      props.push_back(std::move(p));
    }
  }
  return std::make_unique<Shader>(name, std::move(sources[0]), std::move(sources[1]), state, queue, std::move(props));
}

}  // namespace engine
