/*
 * Registers the component with the engine; it has no fields to reflect.
 */
#include "_InGame/Scripts/Bridges/BridgeManager.h"

using namespace engine;

FL_REGISTER(BridgeManager, Behaviour);
void BridgeManager::Reflect(FieldBuilder<BridgeManager>&) {}
