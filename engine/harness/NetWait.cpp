/*
 * Alternates a short wait on the network worker with one simulated frame, testing `done` before
 * the limit so that the last frame's answer still counts.
 */
#include "engine/harness/NetWait.h"

#include "engine/net/HttpModule.h"

namespace engine {

bool StepUntilAnswered(Harness& harness, const std::function<bool()>& done, std::chrono::milliseconds realLimit) {
  const auto giveUp = std::chrono::steady_clock::now() + realLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    if (HttpModule* net = HttpModule::Current()) net->WaitForWorker(std::chrono::milliseconds(20));
    harness.Step();
  }
  return true;
}

}  // namespace engine
