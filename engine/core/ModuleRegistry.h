// Engine modules register a factory here from their own library, so the host builds a
// runtime with every module that is linked in, in a fixed order, without a central list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Module.h"

namespace engine {

struct HostOptions;

struct ModuleFactory {
  int order;  // lower first: assets 0, prefs 10, physics 20, nav 30, render 40, ui 50, ...
  const char* name;
  std::function<std::unique_ptr<Module>(const HostOptions&)> create;
};

class ModuleRegistry {
 public:
  static void Register(ModuleFactory factory);
  static std::vector<ModuleFactory> Sorted();
};

struct ModuleRegistrar {
  explicit ModuleRegistrar(ModuleFactory f) { ModuleRegistry::Register(std::move(f)); }
};

}  // namespace engine
