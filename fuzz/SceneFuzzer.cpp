// Scene and template files: whatever the bytes, loading ends in objects or in errors.
#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EngineHost& host = fuzz::Host();
  Log::ClearCaptured();
  AssetDatabase* db = AssetDatabase::Current();
  const std::string text = fuzz::Text(data, size);

  fuzz::Write(db->Root() / "scenes/Fuzz.json", text);
  SceneSource* source = host.Rt().Scenes().Source();
  std::string error;
  if (auto prepared = source->Prepare("Fuzz", error)) {
    Scene scratch("Fuzz", -1);
    source->Build(prepared, scratch, error);
    for (GameObject* r : scratch.RootObjects()) host.Rt().DestroyImmediate(r);
  }

  // Loaded templates stay cached, so each input gets a path of its own.
  static uint64_t count = 0;
  const std::string path = "fuzz/template" + std::to_string(count++);
  fuzz::Write(db->Resolve(path, ".json"), text);
  db->LoadTemplate(path, error);
  std::filesystem::remove(db->Resolve(path, ".json"));
  return 0;
}
