/*
 * Passes subscriptions on to the SDK module's app-state event. Subscribing first ensures the
 * watcher that feeds the event exists; unsubscribing with no module running does nothing.
 */
#include "engine/sdk/AppStateEvents.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

int AppStateEvents::Subscribe(std::function<void(AppState)> handler) {
  SdkModule* sdk = SdkModule::Require("the app-state notifier");
  if (!sdk) return 0;
  sdk->EnsureAppStateWatcher();
  return sdk->AppStateChanged().Add(std::move(handler));
}

void AppStateEvents::Unsubscribe(int token) {
  if (SdkModule* sdk = SdkModule::Current()) sdk->AppStateChanged().Remove(token);
}

}  // namespace engine
