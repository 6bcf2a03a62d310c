// Stepping a headless runtime while real sockets answer. Simulated frames run far
// faster than a loopback server replies, so between frames this waits (briefly, on the
// network worker, never on a timer) until an answer is ready to be delivered.
#pragma once

#include <chrono>
#include <functional>

#include "engine/harness/Harness.h"

namespace engine {

// Steps until `done` holds; false when `realLimit` passes first (a hung test fails
// instead of hanging). Simulated time advances only by the frames stepped.
bool StepUntilAnswered(Harness& harness, const std::function<bool()>& done,
                       std::chrono::milliseconds realLimit = std::chrono::seconds(20));

}  // namespace engine
