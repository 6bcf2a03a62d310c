// The shaders every build has, by name.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Shader;

// Null for a name that is not built in.
std::unique_ptr<Shader> MakeBuiltinShader(const std::string& name);

}  // namespace engine
