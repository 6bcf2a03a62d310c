#include "_InGame/GameLibrary.h"

namespace frostlane {

void RegisterGame(engine::Runtime&, const engine::HostOptions&) {
  // The game has no module of its own: its managers are components of its scenes.
}

}  // namespace frostlane
