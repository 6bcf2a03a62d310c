// A racer's snowball. Each frame it spins with its racer's speed, grows while the racer
// runs on snow ground (up to a little over 6), and while the racer stands on the road
// of its lane next to the barrier (or anywhere on an open lane) it shrinks and pays the
// snow into the lane. It explodes (hidden, with particles) when its racer is knocked
// down, touches a spring pad, starts a slide or finishes, and comes back at its starting
// size when the racer recovers or lands.
//
// Hierarchy: `holdSnowBall` carries the size as a uniform scale; the object of this
// component (below it) spins and holds the mesh and the trigger tagged "SnowBall".
// A big ball rolls beside its racer rather than into a wall: after each frame's move the
// holder slides back from any wall the ball would reach into.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

class BridgeBase;
class Character;

class SnowBallRoll : public engine::Behaviour {
  FL_OBJECT(SnowBallRoll)
 public:
  // The fixed size above which a ball no longer grows (not `scaleMaxValue`).
  static constexpr float kGrowthCap = 6.0f;
  // Smallest scale shown: a ball paid down to (or just below) zero must not hand a
  // zero or negative scale to its mesh and trigger.
  static constexpr float kMinShownScale = 0.01f;

  engine::Ref<Character> ownerSnowBall;
  engine::Ref<engine::Transform> holdSnowBall;
  // Degrees per second per unit of the owner's speed.
  float rollSpeed = 0;
  // Growth per unit of speed and second on snow ground.
  float rollScale = 0;
  // Spending factor on a lane.
  float rollDescale = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> snowBallExplosionParticles;
  engine::Ref<engine::MeshRenderer> meshRendererSnowBall;
  // The ball's trigger, tagged "SnowBall".
  engine::Ref<engine::Collider> colliderSnowBall;
  float scaleMaxValue = 6;
  float initScaleValue = 0.5f;
  // Current size; other racers compare it with their own.
  float scaleValue = 0.5f;

  engine::Transform* TF() {
    if (!tf) tf = GetTransform();
    return tf.Get();
  }
  float ScaleMaxValue() const { return scaleMaxValue; }
  engine::Collider* ColliderSnowBall() const { return colliderSnowBall.Get(); }

  Character* SetOwnerSnowBall(Character* owner);
  Character* GetOwnerSnowBall() const { return ownerSnowBall.Get(); }
  // The lane to pay into; empty stops the payment.
  void SetBridgeBase(BridgeBase* bridge);
  BridgeBase* GetBridgeBase() const;
  float GetSnowBallScaleValue() const { return scaleValue; }
  float GetRollScale() const { return rollScale; }
  float GetRotationAngle() const { return rotationAngle; }
  // Back to `initScaleValue`, shown at once.
  void ResetSnowBallScaleValue();
  // Hides the ball and its trigger and plays the explosion; the size is kept.
  void ExplosionSnowBall();
  // Reset size, ball shown, trigger on.
  void ResetAllAttributesSnowBall();
  // A bot's catch-up buff: growth 0.3 while on, 0.2 after.
  void SetBuffStatus(bool isBuff);
  // The player's snowball buff sets the growth factor.
  void SetBuffRollScalePlayer(float value);

  // An obstacle touching the ball knocks its racer down, unless it is down or immortal.
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // Slides `holdSnowBall` from its place in front of the racer just enough that the ball
  // stays on the racer's side of every wall it would reach into.
  void KeepOutOfWalls();
  // Shows `size` on `holdSnowBall` at once.
  void ShowScale(float size);
  // Shows or hides the ball's mesh and switches its trigger.
  void SetShown(bool shown);

  engine::Ref<engine::Transform> tf;
  float moveSpeed = 0;
  float rotationAngle = 0;
  engine::Ref<BridgeBase> bridgeBase;
  // The holder's place relative to the racer before any wall moved it.
  engine::Vector3 holdHome{0.0f};
  bool holdHomeKnown = false;
};
