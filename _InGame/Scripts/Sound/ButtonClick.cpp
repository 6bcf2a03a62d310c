#include "_InGame/Scripts/Sound/ButtonClick.h"

#include "_InGame/Scripts/Controller/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(ButtonClick, Behaviour);
FL_METHOD(ButtonClick, PlaySFXButtonClick);
void ButtonClick::Reflect(FieldBuilder<ButtonClick>& f) { f.Field("nameSound", &ButtonClick::nameSound); }

void ButtonClick::PlaySFXButtonClick() {
  // A scene started on its own (without the first scene) has no sound service.
  if (SoundController* sound = SoundController::GetInstance())
    sound->PlaySFX(nameSound, false);
  else
    Log::Warning("ButtonClick on '{}': no SoundController; the first scene must run first", GetGameObject()->Name());
}
