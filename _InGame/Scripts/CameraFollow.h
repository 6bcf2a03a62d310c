// The race camera: flies the intro over the track while the race shows its map, then
// follows the player's racer in the late step with critically damped smoothing, with
// another offset while the racer flies, waits on a spring or skis, and after the race
// frames the player (won) or the winning racer (lost).
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Character;
class GamePlayManager;

class CameraFollow : public engine::Behaviour {
  FL_OBJECT(CameraFollow)
 public:
  engine::Vector3 offsetFollowPlayer{0.0f};
  engine::Vector3 offsetFlyPlayer{0.0f};
  engine::Vector3 offsetFinishLevel{0.0f};
  float smoothTime = 0.1f;

  engine::Transform* TF();
  // Starts the intro flight; called once, from the start step.
  void EffectReviewMap();
  const engine::Vector3& Velocity() const { return velocity; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The legs of the intro, each started when the one before completes.
  void FlyOverStartGround();
  void DropBehindPlayer();
  // Fades the in-race screen's black image to `alpha` in 1 s, then runs `then`.
  void FadeBlackScreen(float alpha, std::function<void()> then);

  engine::Ref<Character> playerFollow;
  engine::Ref<engine::Transform> tf;
  engine::Vector3 velocity{0.0f};
  engine::Ref<GamePlayManager> gamePlayManager;
  engine::Ref<engine::Transform> transformWinCharacter;
};
