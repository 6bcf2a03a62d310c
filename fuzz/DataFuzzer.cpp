// Data assets (the level, skin and user tables): a load ends in an asset or an error, and
// the asset check's table rules run on whatever loads.
#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ScriptableObject.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  Log::ClearCaptured();
  AssetDatabase* db = AssetDatabase::Current();
  // Loaded assets stay cached, so each input gets a path of its own.
  static uint64_t count = 0;
  const std::string path = "fuzz/data" + std::to_string(count++);
  fuzz::Write(db->Resolve(path, ".json"), fuzz::Text(data, size));
  std::string error;
  if (auto* asset = static_cast<ScriptableObject*>(db->LoadAsset(typeid(ScriptableObject), path, error))) {
    std::vector<std::string> problems;
    asset->Validate(problems);
  }
  std::filesystem::remove(db->Resolve(path, ".json"));
  return 0;
}
