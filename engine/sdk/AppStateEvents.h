// The app-state notifier: tells subscribers when the app goes to the background or
// comes back to the foreground (the window being minimised or restored, which reaches
// the engine as an application pause). Events arrive on the main loop.
#pragma once

#include <functional>

namespace engine {

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);  // "Foreground", "Background"

class AppStateEvents {
 public:
  // Returns a token for Unsubscribe; 0 when no SDK module runs.
  static int Subscribe(std::function<void(AppState)> handler);
  static void Unsubscribe(int token);
};

}  // namespace engine
