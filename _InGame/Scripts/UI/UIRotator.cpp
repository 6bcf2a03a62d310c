/*
 * Turns a label to the camera each frame and switches its own component on and off by distance.
 * Start looks up the player and the camera, then starts a coroutine that sets the enabled flag,
 * which decides whether Update runs. The coroutine has to go on while the component is disabled,
 * or the label could not come back.
 */
#include "_InGame/Scripts/UI/UIRotator.h"

#include "_InGame/Scripts/TrackDistance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(UIRotator, Behaviour);
void UIRotator::Reflect(FieldBuilder<UIRotator>& f) { f.Field("offset", &UIRotator::offset); }

void UIRotator::Start() {
  playerTransform = TrackDistance::PlayerTransform(this);
  if (GameObject* camera = GameObject::Find("Main Camera"))
    target = camera->GetTransform();
  else
    Log::Warning(
        "UIRotator on '{}': no scene object named \"Main Camera\" was found; the camera must carry that "
        "name for labels to face it",
        GetGameObject()->Name());
  StartCoroutine(DistanceDisable());
}

void UIRotator::Update() {
  const Transform* camera = target.Get();
  if (!camera) return;
  Transform* self = GetTransform();
  // LookAt sets the whole orientation, so the offset has to be applied after it.
  self->LookAt(camera);
  self->Rotate(offset);
}

Routine UIRotator::DistanceDisable() {
  while (true) {
    // A player that was missing at start is looked for again each time.
    if (!playerTransform) playerTransform = TrackDistance::PlayerTransform(this);
    if (const Transform* player = playerTransform.Get())
      SetEnabled(TrackDistance::InsideClosed(GetTransform()->Position().z - player->Position().z));
    co_await WaitForSeconds{1.0f};
  }
}
