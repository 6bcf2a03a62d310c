/*
 * Holds the enabled lights in one list private to this code: a light joins when enabled and leaves
 * when disabled, and Main() reads the list's first.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace engine {

namespace {
EnabledList<Light> gEnabled;
}  // namespace

void Light::OnEnable() { gEnabled.Add(this); }
void Light::OnDisable() { gEnabled.Remove(this); }
Light* Light::Main() { return gEnabled.First(); }

FL_REGISTER(Light, Behaviour);
void Light::Reflect(FieldBuilder<Light>& f) { f.Field("color", &Light::color).Field("intensity", &Light::intensity); }

}  // namespace engine
