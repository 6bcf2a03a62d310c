// Stepping a game that talks to a loopback server: before each frame the answers in
// flight get a moment to arrive, so that a test on simulated time finds them in the
// frames it expects rather than whenever the server's thread gets to them.
#pragma once

#include <chrono>
#include <functional>

#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/net/HttpModule.h"

namespace testing_support {

// Steps `h` until `done` holds or `seconds` of game time have passed; returns `done()`.
inline bool StepNetUntil(engine::Harness& h, const std::function<bool()>& done, double seconds) {
  const double end = engine::Time::ElapsedDouble() + seconds;
  while (!done() && engine::Time::ElapsedDouble() < end) {
    if (engine::HttpModule* net = engine::HttpModule::Current()) net->WaitForWorker(std::chrono::milliseconds(20));
    h.Step();
  }
  return done();
}

}  // namespace testing_support
