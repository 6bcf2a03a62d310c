/*
 * Starts one endless check that, once a second, hands the arrow's z minus the player's z to
 * TrackDistance and switches the arrow object by the answer.
 */
#include "_InGame/Scripts/UI/ArrowInGame.h"

#include "_InGame/Scripts/TrackDistance.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(ArrowInGame, Behaviour);
void ArrowInGame::Reflect(FieldBuilder<ArrowInGame>& f) { f.Field("arrowObject", &ArrowInGame::arrowObject); }

void ArrowInGame::Start() {
  if (!arrowObject) Log::Error("Guide arrow '{}' has no arrowObject to show", GetGameObject()->Name());
  StartCoroutine(DistanceDisable());
}

Routine ArrowInGame::DistanceDisable() {
  while (true) {
    // Looked up again on each pass: without a player or an arrow, that pass changes nothing.
    Transform* player = TrackDistance::PlayerTransform(this);
    if (GameObject* arrow = arrowObject.Get(); arrow && player)
      arrow->SetActive(TrackDistance::InsideOpen(GetTransform()->Position().z - player->Position().z));
    co_await WaitForSeconds{1.0f};
  }
}
