/*
 * Looks up the player's racer through the scene's roster, and remembers in warnedBy who met the
 * first miss so that repeated lookups do not flood the log.
 */
#include "_InGame/Scripts/TrackDistance.h"

#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "engine/core/Log.h"

using namespace engine;

Transform* TrackDistance::PlayerTransform(Behaviour* asker) {
  const CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  // A missing roster and a roster without a player count as the same miss.
  if (Character* player = roster ? roster->GetCharaterPlayer() : nullptr) return player->TF();
  if (!warnedBy) {
    warnedBy = asker;
    Log::Warning(
        "The race has no player racer: dogs, guide arrows and camera-facing labels cannot measure their "
        "distance to it and keep their present state (first noticed by '{}')",
        asker ? asker->GetGameObject()->Name() : std::string("?"));
  }
  return nullptr;
}
