/*
 * Checks that the runtime keeps one module per name: adding a second PhysicsWorld yields null and
 * a logged error, and leaves the module list as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

TEST(ModuleList, ASecondModuleOfOneNameIsRefusedAndTheFirstStays) {
  Harness h;
  PhysicsWorld* first = h.Rt().GetModule<PhysicsWorld>();
  ASSERT_NE(first, nullptr);
  const size_t before = h.Rt().Modules().size();
  EXPECT_EQ(h.Rt().AddModule(std::make_unique<PhysicsWorld>()), nullptr);
  EXPECT_EQ(h.Rt().Modules().size(), before);
  EXPECT_EQ(h.Rt().GetModule<PhysicsWorld>(), first);
  // The refused world was fully constructed before AddModule turned it down, yet Current must
  // still give the first.
  EXPECT_EQ(PhysicsWorld::Current(), first);
  EXPECT_TRUE(Log::Contains("a second module named 'physics' was refused", LogLevel::Error));
}

}  // namespace
