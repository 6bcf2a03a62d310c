/*
 * Maps a component type and method name to a callable, and searches a type's bases when the type
 * itself has no match.
 */
#include "engine/ui/MethodRegistry.h"

#include <map>

namespace engine {

static std::map<std::pair<std::type_index, std::string>, BoundMethod, std::less<>>& Methods() {
  // Registrars run during static initialisation, so the table is created on first use.
  static std::map<std::pair<std::type_index, std::string>, BoundMethod, std::less<>> m;
  return m;
}

void MethodRegistry::Add(std::type_index type, std::string name, BoundMethod method) {
  // Adding the same type and name again replaces the earlier method.
  Methods()[{type, std::move(name)}] = std::move(method);
}

const BoundMethod* MethodRegistry::Find(const TypeInfo* type, std::string_view name) {
  for (const TypeInfo* t = type; t; t = t->Base()) {
    auto it = Methods().find(std::make_pair(t->type, std::string(name)));
    if (it != Methods().end()) return &it->second;
  }
  return nullptr;
}

}  // namespace engine
