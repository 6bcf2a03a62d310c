// Can the device reach the internet right now? One real GET of the probe address
// (setting "network.probeUrl"); a success status means online. Every failure - no
// network module, a refused or reset connection, no answer within the time-out
// ("network.probeTimeoutSeconds"), a redirect loop, a 4xx/5xx, an answer that is not
// HTTP - means offline. Each call makes its own request; nothing is shared or cached.
#pragma once

#include "engine/core/Routine.h"

class NetworkUtil {
 public:
  // Await it from a routine or task: `bool online = co_await NetworkUtil::GetInternetStatus();`
  static engine::Task<bool> GetInternetStatus();
};
