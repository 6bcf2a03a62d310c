/*
 * Turns the application pause callback into a Background or Foreground event on the SDK module, if
 * one runs.
 */
#include "engine/sdk/AppStateWatcher.h"

#include "engine/sdk/SdkModule.h"

namespace engine {

FL_REGISTER(AppStateWatcher, Behaviour);
void AppStateWatcher::Reflect(FieldBuilder<AppStateWatcher>&) {}

void AppStateWatcher::OnApplicationPause(bool paused) {
  if (SdkModule* sdk = SdkModule::Current()) sdk->RaiseAppState(paused ? AppState::Background : AppState::Foreground);
}

}  // namespace engine
