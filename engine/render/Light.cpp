#include "engine/render/Light.h"

namespace engine {

FL_REGISTER(Light, Behaviour);
void Light::Reflect(FieldBuilder<Light>& f) { f.Field("color", &Light::color).Field("intensity", &Light::intensity); }

}  // namespace engine
