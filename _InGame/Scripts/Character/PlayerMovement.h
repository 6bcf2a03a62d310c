// The player's racer, steered with the floating joystick through its rigid body. It
// wears the skin in use, shows the player's name and applies the stored buff for this
// race. At every physics step of a running race it turns toward the stick at
// `rotateSpeed` radians per second and drives along its own facing, speeding up at
// `acceleration` to `moveSpeed` and slowing at `deceleration` without input; on a bridge
// road only the stick's forward or back counts, so the racer keeps to its lane.
#pragma once

#include "_InGame/Scripts/Character/BuffType.h"
#include "_InGame/Scripts/Character/Character.h"
#include "engine/ui/FloatingJoystick.h"

class PlayerMovement : public Character {
  FL_OBJECT(PlayerMovement)
 public:
  // Factors of the stored buffs: 1.3 times the top speed (not 1.5), growth 0.28, and 7 s
  // of immortality after each revive (not 5).
  static constexpr float kSpeedBuffFactor = 1.3f;
  static constexpr float kSnowBallBuffRollScale = 0.28f;
  static constexpr float kShieldImmortalSeconds = 7.0f;

  engine::Ref<engine::FloatingJoystick> joystick;

  BuffType GetBuffType() const { return buffType; }
  engine::Vector3 MoveVector() const { return moveVector; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void Move();
  void Accelerate(float dt);
  // Slows down along the facing; at a stop the racer stands and goes Idle.
  void Decelerate(float dt);
  void SetVelocity(const engine::Vector3& velocity);
  void Face(const engine::Vector3& direction);

  engine::Vector3 moveVector{0.0f};
  BuffType buffType = BuffType::None;
};
