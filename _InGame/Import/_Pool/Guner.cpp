#include "_InGame/Import/_Pool/Guner.h"

#include "engine/core/Time.h"
#include "engine/render/Input.h"

using namespace engine;

FL_REGISTER(Guner, Behaviour);
void Guner::Reflect(FieldBuilder<Guner>& f) {
  f.Field("bulletPoints", &Guner::bulletPoints)
      .Field("bulletModel", &Guner::bulletModel)
      .Field("rateFire", &Guner::rateFire);
}

void Guner::Update() {
  if (time > rateFire) {
    time -= rateFire;
    Fire();
  }
  time += Time::DeltaTime();
  if (Input::GetMouseButtonDown(0)) Fire();
}

void Guner::Fire() {
  // The kit's sample goes over its muzzles and spawns no bullet at any of them.
}
