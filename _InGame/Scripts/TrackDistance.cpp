#include "_InGame/Scripts/TrackDistance.h"

#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "engine/core/Log.h"

using namespace engine;

Transform* TrackDistance::PlayerTransform(bool& warned, const char* who) {
  const CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  if (Character* player = roster ? roster->GetCharaterPlayer() : nullptr) return player->TF();
  if (!warned) {
    warned = true;
    Log::Warning(
        "{}: the race has no player racer, so its distance to the player cannot be measured; it keeps "
        "its present state",
        who);
  }
  return nullptr;
}
