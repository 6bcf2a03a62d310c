// A pooled unit for the pool tests, which counts its hooks and notes where it was when
// it was switched on, and the small content folder the tests load.
#pragma once

#include "_InGame/Import/_Pool/Pool/GameUnit.h"
#include "engine/harness/Harness.h"

class TestUnit : public GameUnit {
  FL_OBJECT(TestUnit)
 public:
  int hooks = 0;
  int enables = 0;
  engine::Vector3 enabledAt{0.0f};

  void OnInit() override { ++hooks; }
  void OnDespawn() override { ++hooks; }

 protected:
  void OnEnable() override {
    ++enables;
    enabledAt = TF()->Position();
  }
};

// Templates of units, a scene with a PoolControler, and the resource folder "Pool".
inline engine::HarnessOptions PoolAssets() {
  engine::HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/gamecore/assets";
  return o;
}
