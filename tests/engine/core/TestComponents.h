// Small components used by the core tests: a recorder of lifecycle calls and a linker
// with one field of each reflected kind.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ScriptableObject.h"
#include "engine/harness/Harness.h"

namespace testing_support {

using namespace engine;

// A harness on the test assets of tests/data/assets.
inline engine::HarnessOptions TestAssets() {
  engine::HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/assets";
  return o;
}

// Every call of every Recorder, in order: "A:Awake", "A:Start", ...
std::vector<std::string>& Calls();
int CountCalls(const std::string& entry);
size_t IndexOf(const std::string& entry);

class Recorder : public Behaviour {
  FL_OBJECT(Recorder)
 public:
  std::string label;
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (updates == 1) Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override {
    ++lateUpdates;
    if (lateUpdates == 1) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { Calls().push_back(label + ":" + what); }
};

struct LevelRecord {
  int level = 0;
  std::string nameSceneGamePlay;
  static void Reflect(FieldBuilder<LevelRecord>& f) {
    f.Field("level", &LevelRecord::level).Field("nameSceneGamePlay", &LevelRecord::nameSceneGamePlay);
  }
};

class TableAsset : public ScriptableObject {
  FL_OBJECT(TableAsset)
 public:
  std::vector<LevelRecord> rows;
};

class Linker : public Behaviour {
  FL_OBJECT(Linker)
 public:
  Ref<GameObject> target;
  Ref<Transform> child;
  Ref<Recorder> recorder;
  std::vector<int> values;
  Color tint;
  LayerMask mask;
  LevelRecord record;
  Ref<GameObject> prefab;
  Ref<TableAsset> table;
};

}  // namespace testing_support
