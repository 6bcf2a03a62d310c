/*
 * Holds the call log shared by the core tests and registers their components under the names and
 * field keys that the test assets use.
 */
#include "TestComponents.h"

#include <algorithm>

namespace testing_support {

std::vector<std::string>& Calls() {
  // Created on first use, so it is ready whichever code calls first; it is not emptied between
  // tests.
  static std::vector<std::string> calls;
  return calls;
}

int CountCalls(const std::string& entry) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), entry)); }

size_t IndexOf(const std::string& entry) {
  auto it = std::find(Calls().begin(), Calls().end(), entry);
  // SIZE_MAX places a missing entry after every recorded one, so a check of order must also make
  // sure that the later entry exists.
  return it == Calls().end() ? SIZE_MAX : static_cast<size_t>(it - Calls().begin());
}

FL_REGISTER(Recorder, Behaviour);
void Recorder::Reflect(FieldBuilder<Recorder>& f) { f.Field("label", &Recorder::label); }

FL_REGISTER(TableAsset, ScriptableObject);
void TableAsset::Reflect(FieldBuilder<TableAsset>& f) { f.Field("rows", &TableAsset::rows); }

FL_REGISTER(Linker, Behaviour);
void Linker::Reflect(FieldBuilder<Linker>& f) {
  f.Field("target", &Linker::target)
      .Field("child", &Linker::child)
      .Field("recorder", &Linker::recorder)
      .Field("values", &Linker::values)
      .Field("tint", &Linker::tint)
      .Field("mask", &Linker::mask)
      .Field("record", &Linker::record)
      .Field("prefab", &Linker::prefab)
      .Field("table", &Linker::table);
}

}  // namespace testing_support
