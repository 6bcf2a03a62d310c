// The hidden, persistent behaviour through which the app-state notifier hears the
// application pause events that the window sends to behaviours.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AppStateWatcher : public Behaviour {
  FL_OBJECT(AppStateWatcher)
 public:
  void OnApplicationPause(bool paused) override;
};

}  // namespace engine
