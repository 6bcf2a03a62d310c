// Harness options for the audio, animation, effects and tween tests: a fresh headless
// runtime on the small content under tests/data/audio/assets.
#pragma once

#include <string>

#include "engine/harness/Harness.h"

inline engine::HarnessOptions AudioAssets() {
  engine::HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/audio/assets";
  return o;
}
