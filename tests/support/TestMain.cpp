// The tests' main: the harness starts the engine with the game registered, as the game
// itself does (app/main.cpp). The game probes its connection from the first scene on;
// the tests run online against a loopback page unless a test points the probe
// elsewhere (a machine without internet would otherwise show the no-network popup
// over every screen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "_InGame/GameLibrary.h"
#include "engine/harness/Harness.h"
#include "tests/support/LoopbackServer.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Only the game's suites run the connectivity probe. The engine's suites start none:
  // some fork child processes, which must not inherit a server's threads (a child can
  // wake up holding a lock that one of them held).
  std::unique_ptr<testing_support::LoopbackServer> online;
  const std::string_view self = argc > 0 ? argv[0] : "";
  if (self.find("test_game_") != std::string_view::npos) {
    online = std::make_unique<testing_support::LoopbackServer>();
    online->Routes().Get("/online", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    setenv("FROSTLANE_NETWORK_PROBEURL", online->Url("/online").c_str(), 0);
  }
  engine::Harness::SetGame(&frostlane::RegisterGame);
  return RUN_ALL_TESTS();
}
