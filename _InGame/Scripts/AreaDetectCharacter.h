// A dog's detection area: the trigger around the dog that keeps the list of racers
// (tagged "Player" or "Bot") standing in it, and draws the one the dog chases.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Character;
class DogNavigation;

class AreaDetectCharacter : public engine::Behaviour {
  FL_OBJECT(AreaDetectCharacter)
 public:
  engine::Ref<DogNavigation> dogNavigation;
  // No racer twice.
  std::vector<engine::Ref<Character>> listCharacterInArea;

  // A listed racer on the dog's ground and on the ground (not in the air, not on a
  // bridge), drawn uniformly; a draw that does not qualify is redrawn at most 30 more
  // times. Null when the list is empty or no draw qualified.
  Character* GetRandomCharacter();
  // The position of `c` while it is listed; when it is not (it has left the area) the
  // flag is false and the origin is returned.
  engine::Vector3 GetPositionOfCharacter(const Character* c, bool* listed = nullptr) const;
  bool IsListed(const Character* c) const;
  void RemoveCharacterInListDetected(const Character* c);
  // Of the listed racers on the dog's ground, the nearest to the area (the earlier in
  // the list on a tie), or null.
  Character* GetCharacterNearest() const;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  int DogGroundID() const;
};
