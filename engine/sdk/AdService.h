// The ads stand-in as a whole: start-up, the choice of main-thread events, and the ad
// inspector. Events of this stand-in always arrive on the main loop; the switch is kept
// so that the game's choice can be checked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

namespace engine {

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};

struct AdInitStatus {
  std::vector<AdapterStatus> adapters;
};

class AdService {
 public:
  static void SetEventsOnMainThread(bool onMainThread);
  static bool EventsOnMainThread();
  // Starts the ads stand-in; `done` runs on the main loop once it is ready (every call
  // is answered).
  static void Initialize(std::function<void(const AdInitStatus&)> done);
  static bool IsInitialized();
  // There is no inspector for house ads: the answer is an error saying so.
  static void OpenInspector(std::function<void(std::optional<AdError>)> done);

 private:
  friend class SdkModule;
  bool eventsOnMainThread_ = false;
  bool initialized_ = false;
};

}  // namespace engine
