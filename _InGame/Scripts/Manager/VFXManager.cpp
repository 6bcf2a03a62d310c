/*
 * Registers the component type with the engine and lists no fields for it.
 */
#include "_InGame/Scripts/Manager/VFXManager.h"

using namespace engine;

FL_REGISTER(VFXManager, Behaviour);
void VFXManager::Reflect(FieldBuilder<VFXManager>&) {}
