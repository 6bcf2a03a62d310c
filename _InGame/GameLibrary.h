// The game library's entry point. The game's components declare themselves in their own
// files (FL_REGISTER) and are known once this library is loaded; the host calls this
// after the engine's modules, which is also what keeps the library linked.
#pragma once

namespace engine {
class Runtime;
struct HostOptions;
}  // namespace engine

namespace frostlane {

// Adds the game's own modules to `runtime`, after the engine's.
void RegisterGame(engine::Runtime& runtime, const engine::HostOptions& options);

}  // namespace frostlane
