/*
 * Collects module factories and returns a sorted copy of them, leaving the stored list in
 * registration order.
 */
#include "engine/core/ModuleRegistry.h"

#include <algorithm>

namespace engine {

// A function-local static exists by the first call, even when registrars run during static
// initialisation.
static std::vector<ModuleFactory>& Factories() {
  static std::vector<ModuleFactory> f;
  return f;
}

void ModuleRegistry::Register(ModuleFactory factory) { Factories().push_back(std::move(factory)); }

std::vector<ModuleFactory> ModuleRegistry::Sorted() {
  auto f = Factories();
  // Stable, so factories of equal order keep their registration order.
  std::stable_sort(f.begin(), f.end(),
                   [](const ModuleFactory& a, const ModuleFactory& b) { return a.order < b.order; });
  return f;
}

}  // namespace engine
