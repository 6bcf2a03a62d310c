/*
 * Keeps the start-up state of the ads in the AdService owned by the SDK module, which the static
 * methods reach through State(). Without a module, setters and requests do nothing, the callbacks
 * are not run, and the queries return false.
 */
#include "engine/sdk/AdService.h"

#include "engine/core/Log.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

namespace {
AdService* State() {
  SdkModule* sdk = SdkModule::Require("ads");
  return sdk ? &sdk->GetAds() : nullptr;
}
}  // namespace

void AdService::SetEventsOnMainThread(bool onMainThread) {
  if (AdService* s = State()) s->eventsOnMainThread_ = onMainThread;
}

bool AdService::EventsOnMainThread() {
  AdService* s = State();
  return s && s->eventsOnMainThread_;
}

bool AdService::IsInitialized() {
  AdService* s = State();
  return s && s->initialized_;
}

void AdService::Initialize(std::function<void(const AdInitStatus&)> done) {
  if (!State()) return;
  SdkModule* sdk = SdkModule::Current();
  sdk->Post(
      [done] {
        // The state is looked up again because this runs after a delay. The flag is set before
        // done, so IsInitialized is already true inside the callback.
        if (AdService* s = State()) s->initialized_ = true;
        AdInitStatus status{{{"house", true, "The house-ad network is ready."}}};
        if (done) done(status);
      },
      sdk->GetNetwork().InitSeconds());
}

void AdService::OpenInspector(std::function<void(std::optional<AdError>)> done) {
  if (!State()) return;
  SdkModule::Current()->Post([done] {
    if (done) done(AdError{kAdErrorInternal, "There is no ad inspector for house ads."});
  });
}

}  // namespace engine
