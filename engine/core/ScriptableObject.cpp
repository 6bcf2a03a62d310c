/*
 * Registers ScriptableObject with Object as its base and reflects no fields.
 */
#include "engine/core/ScriptableObject.h"

namespace engine {
FL_REGISTER(ScriptableObject, Object);
void ScriptableObject::Reflect(FieldBuilder<ScriptableObject>&) {}
}  // namespace engine
