// The tests' main: the harness starts the engine with the game registered, as the game
// itself does (app/main.cpp).
#include <gtest/gtest.h>

#include "_InGame/GameLibrary.h"
#include "engine/harness/Harness.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Harness::SetGame(&frostlane::RegisterGame);
  return RUN_ALL_TESTS();
}
