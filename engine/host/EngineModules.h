// The modules that make up the engine, made in one list in layer order. The order is
// the order they start in, run their frame hooks in and (reversed) stop in. Each module
// is handed what it depends on when it is made; none looks another up on its own.
#pragma once

namespace engine {

class Runtime;
struct HostOptions;

// Adds every engine module to `runtime`, in layer order.
void AddEngineModules(Runtime& runtime, const HostOptions& options);

}  // namespace engine
