// A race on the busiest track, seeded and on simulated time, is the same race every time
// and on every build: where each racer and each dog stands at the end of every simulated
// second is folded into one hash, and the hashes are compared with the ones this race
// gave when they were written down. Work that only makes the game cheaper (caches,
// skipped syncs, culling) must leave them as they are; a change that is meant to change
// how races go writes down the new ones in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Character/DogNavigation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"
#include "tests/support/Sanitizers.h"

using namespace engine;

namespace {

// FNV-1a, 64 bits, over the bit patterns of the coordinates: any drift, however small, shows.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 stand at the same place
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Add(&bits, sizeof bits);
  }
};

struct Mover {
  std::string path;
  const Transform* transform;
};

// Every racer and dog of the scene, in the order of their paths (the search order is
// not something a race should depend on, and names say which one drifted).
std::vector<Mover> Movers() {
  std::vector<Mover> out;
  for (Character* c : FindObjectsOfType<Character>(true)) out.push_back({c->GetTransform()->Path(), c->GetTransform()});
  for (DogNavigation* d : FindObjectsOfType<DogNavigation>(true))
    out.push_back({d->GetTransform()->Path(), d->GetTransform()});
  std::sort(out.begin(), out.end(), [](const Mover& a, const Mover& b) { return a.path < b.path; });
  return out;
}

#if defined(FL_UNDER_ASAN)
// Several times slower under the sanitizers: the first 40 s (the intro, the start and
// the first dogs' chases) are checked there, the whole race in the optimised build.
constexpr int kSeconds = 40;
#else
constexpr int kSeconds = 100;
#endif

std::string Hex(uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

TEST(RaceReplay, TheBusiestTrackRacesTheSameEveryTime) {
  // The running hash after every tenth second of a 100 s race of Level_10 (seed 1, the
  // player's racer left alone, the camera's intro first); the last one covers it all.
  const uint64_t golden[10] = {
      0x85df8ed78b28f014ull, 0xb87b416856418e1eull, 0x218c540a32d9d2a4ull, 0xb49991fd696b294eull, 0x59d7b530521d18d7ull,
      0xf14daaa60654e3efull, 0x11e5ee2c987eba33ull, 0xb21cc567a5e8b89bull, 0x7b79237a9579d931ull, 0x8bfc20690e94bd4dull,
  };
  HarnessOptions options;
  options.seed = 1;
  options.recordDraws = false;
  Harness h(options);
  ASSERT_TRUE(h.LoadScene("Level_10"));
  const std::vector<Mover> movers = Movers();
  ASSERT_EQ(movers.size(), 4u + 8u) << "four racers and eight dogs";
  Fnv hash;
  uint64_t seen[10] = {};
  for (int second = 1; second <= kSeconds; ++second) {
    h.StepSeconds(1.0);
    for (const Mover& m : movers) {
      const Vector3 p = m.transform->Position();
      hash.Add(p.x);
      hash.Add(p.y);
      hash.Add(p.z);
    }
    if (second % 10 == 0) seen[second / 10 - 1] = hash.h;
  }
  std::string all;
  for (uint64_t v : seen) all += Hex(v) + "ull, ";
  const auto end = std::begin(seen) + kSeconds / 10;
  const auto drift = std::mismatch(std::begin(seen), end, std::begin(golden)).first;
  const long tenths = drift - std::begin(seen);
  EXPECT_TRUE(drift == end) << "the race drifts within its first " << (tenths + 1) * 10
                            << " s; its hashes now: " << all;
}

}  // namespace
