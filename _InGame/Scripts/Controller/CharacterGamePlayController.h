// The race scene's roster: the four racers placed in the scene, the display names
// handed to bots (each at most once per scene), and the race positions, which are
// purely positional (furthest along +z first).
#pragma once

#include <string>
#include <vector>

#include "_InGame/Scripts/Character/Character.h"
#include "engine/core/Behaviour.h"

class CharacterGamePlayController : public engine::Behaviour {
  FL_OBJECT(CharacterGamePlayController)
 public:
  // The racers; ranking sorts the list in place.
  std::vector<engine::Ref<Character>> listCharacter;

  CharacterGamePlayController();

  static CharacterGamePlayController* GetInstance() { return _instance.Get(); }

  const std::vector<engine::Ref<Character>>& GetListCharacter() const { return listCharacter; }
  // The first racer of the list whose agent type is Player, or null.
  Character* GetCharaterPlayer() const;
  // A bot name not given out yet in this scene; empty, with a warning, when none is left.
  std::string GetNameCharacter();
  // Ranks every racer by z (stable: ties keep their order) and returns the player's
  // rank, 1 to 4; 0 with an error when the roster has no player.
  int GetRankingPlayer();
  // The transform of the racer ranked 1 by the last ranking, or null.
  engine::Transform* GetTransformWinCharacter() const;

  const std::vector<std::string>& ListNameCharacter() const { return listNameCharacter; }
  size_t AvailableNameCount() const { return availableNames.size(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<CharacterGamePlayController> _instance;
  std::vector<std::string> listNameCharacter;
  std::vector<std::string> availableNames;
  bool warnedNoPlayer = false;
};
