// Home <-> race round trips on the real scenes leave nothing behind: after many trips the
// live objects (game objects, components, textures, sounds: every handle the registry
// holds), the running tweens and the process's resident memory are where they were
// after the first few.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Object.h"
#include "engine/harness/Harness.h"
#include "engine/tween/Tweens.h"
#include "tests/support/Sanitizers.h"

using namespace engine;

namespace {

struct Census {
  size_t objects = 0;  // every live handle: game objects, components, textures, sounds
  size_t tweens = 0;
};

Census Take() { return {ObjectRegistry::LiveCount(), Tweens::ActiveCount()}; }

// Resident set size in bytes.
size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

#if defined(FL_UNDER_ASAN)
// Each trip loads a whole track, several times slower under the sanitizers; their
// quarantine also holds freed memory back, so the resident size says nothing there.
constexpr int kTrips = 15;
constexpr bool kMeasureMemory = false;
#else
constexpr int kTrips = 50;
constexpr bool kMeasureMemory = true;
#endif
constexpr int kWarmTrips = 5;

TEST(SceneLeak, HomeRaceRoundTripsLeaveNothingBehind) {
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  h.Step();
  // Trips alternate the two tracks; each scene runs a second before it is left.
  auto trip = [&](int i) {
    ASSERT_TRUE(h.LoadScene(i % 2 ? "Level_2" : "Level_1"));
    h.StepSeconds(1.0);
    ASSERT_TRUE(h.LoadScene("HomeScene"));
    h.StepSeconds(1.0);
  };
  for (int i = 0; i < kWarmTrips; ++i) trip(i);
  const Census warm = Take();
  const size_t warmResident = Resident();
  for (int i = kWarmTrips; i < kTrips; ++i) trip(i);
  const Census late = Take();

  EXPECT_GT(warm.objects, 0u);
  EXPECT_EQ(late.objects, warm.objects);
  EXPECT_EQ(late.tweens, warm.tweens);
  if (kMeasureMemory) EXPECT_LE(Resident(), warmResident * 11 / 10);
}

}  // namespace
