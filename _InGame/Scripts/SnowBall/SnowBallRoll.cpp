/*
 * Turns a racer's speed into the spin, size and lane payments of its snowball. Update spins the
 * ball, then either grows scaleValue on the ground or spends it into bridgeBase on a lane road;
 * LateUpdate then moves the holder back from walls. scaleValue is the true size, while the
 * holder's scale is its display, clamped to kMinShownScale. Without an owner nothing rolls, and
 * without a bridge nothing is paid. Hiding the ball does not stop Update.
 */
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"

#include <algorithm>
#include <cmath>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(SnowBallRoll, Behaviour);
void SnowBallRoll::Reflect(FieldBuilder<SnowBallRoll>& f) {
  f.Field("ownerSnowBall", &SnowBallRoll::ownerSnowBall)
      .Field("holdSnowBall", &SnowBallRoll::holdSnowBall)
      .Field("rollSpeed", &SnowBallRoll::rollSpeed)
      .Field("rollScale", &SnowBallRoll::rollScale)
      .Field("rollDescale", &SnowBallRoll::rollDescale)
      .Field("snowBallExplosionParticles", &SnowBallRoll::snowBallExplosionParticles)
      .Field("meshRendererSnowBall", &SnowBallRoll::meshRendererSnowBall)
      .Field("colliderSnowBall", &SnowBallRoll::colliderSnowBall)
      .Field("scaleMaxValue", &SnowBallRoll::scaleMaxValue)
      .Field("initScaleValue", &SnowBallRoll::initScaleValue);
}

Character* SnowBallRoll::SetOwnerSnowBall(Character* owner) {
  ownerSnowBall = owner;
  return owner;
}

void SnowBallRoll::SetBridgeBase(BridgeBase* bridge) { bridgeBase = bridge; }

BridgeBase* SnowBallRoll::GetBridgeBase() const { return bridgeBase.Get(); }

void SnowBallRoll::Start() {
  if (!ownerSnowBall) Log::Error("SnowBallRoll on '{}' has no owner: it will not roll", GetGameObject()->Name());
  if (!holdSnowBall)
    Log::Error("SnowBallRoll on '{}' has no holdSnowBall: its size is not shown", GetGameObject()->Name());
}

void SnowBallRoll::Update() {
  Character* owner = ownerSnowBall.Get();
  if (!owner) return;
  const float dt = Time::DeltaTime();
  const float scale = rollScale;
  moveSpeed = owner->GetMoveSpeed();
  // The growth factor takes part in this gate, so it also decides spinning and paying: at 0.2 a
  // speed of 0.4 gives 0.08 and the ball rests, while at 0.3 it gives 0.12 and the ball rolls.
  if (std::fabs(moveSpeed * scale) <= 0.1f) return;

  if (rotationAngle >= 360.0f) rotationAngle -= 360.0f;
  rotationAngle += moveSpeed * rollSpeed * dt;
  TF()->SetLocalRotation(quat::Euler(rotationAngle, 0.0f, 0.0f));

  if (owner->isOnGround) {
    // A ball spent on a lane starts again from initScaleValue once its racer is back on the
    // ground.
    if (scaleValue < initScaleValue) scaleValue = initScaleValue;
    if (owner->GetAgentType() == AgentType::Player)
      if (SoundController* sound = SoundController::GetInstance()) sound->PlaySoundRollSnowBall();
    // The test comes before the step, so the last step may overshoot: 5.99 plus 5 * 0.2 * 0.02
    // gives 6.01, and growth stops on the next frame.
    if (scaleValue > kGrowthCap) return;
    scaleValue += moveSpeed * scale * dt;
    if (Transform* hold = holdSnowBall.Get()) Tweens::Scale(hold, std::max(scaleValue, kMinShownScale), dt);
    return;
  }

  BridgeBase* lane = bridgeBase.Get();
  if (!owner->isOnSnowRoadBridge || scaleValue <= 0.0f || !lane) return;
  GameObject* block = lane->BlockRoadBridge();
  if (block && block->ActiveSelf() &&
      vec3::Distance(owner->TF()->Position(), block->GetTransform()->Position()) >= 1.5f) {
    ShowScale(scaleValue);
    return;
  }
  // Next to the barrier, or anywhere on the road once the lane is open (barrier gone).
  scaleValue -= rollDescale * moveSpeed * lane->numberSnowBallToFillUpBridge * dt;
  // The lane's share leaves out numberSnowBallToFillUpBridge: at speed 5, rollDescale 1, dt 0.02
  // and scaleMaxValue 6 it gets 0.1 / 6, about 0.017, while the ball loses 0.1 times that field.
  // The last payment may take scaleValue below zero; the test above then stops further ones.
  lane->FillUpSnowRoadBridge(moveSpeed * rollDescale * dt / scaleMaxValue);
  ShowScale(scaleValue);
}

void SnowBallRoll::LateUpdate() { KeepOutOfWalls(); }

void SnowBallRoll::KeepOutOfWalls() {
  Character* owner = ownerSnowBall.Get();
  Transform* hold = holdSnowBall.Get();
  auto* sphere = dynamic_cast<SphereCollider*>(colliderSnowBall.Get());
  if (!owner || !hold || !sphere) return;
  // Remembered once, so the holder must still stand at its unshifted place on the first call that
  // gets this far.
  if (!holdHomeKnown) {
    holdHome = hold->LocalPosition();
    holdHomeKnown = true;
  }
  // Starting from home each frame keeps shifts from adding up and lets the ball return when a wall
  // is gone; it has to precede reading the sphere's world centre.
  hold->SetLocalPosition(holdHome);

  // Walls, barriers and scenery bodies stand on the default layer; racers, balls, grounds
  // and lane roads have layers of their own.
  static const LayerMask walls = LayerMask::GetMask({"Default"});
  const Vector3 scale = sphere->GetTransform()->LossyScale();
  const float radius = sphere->Radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const Vector3 center = sphere->GetTransform()->TransformPoint(sphere->Center());
  Vector3 from = owner->TF()->Position();
  from.y = center.y;
  // The racer's body already keeps this much room to every wall.
  float body = 0.0f;
  if (BoxCollider* box = owner->boxCollider.Get()) body = 0.5f * std::min(box->Size().x, box->Size().z);

  Vector3 shift(0.0f);
  for (const Vector3& dir : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
    // The shift so far is included, so a later direction tests the ball where earlier walls have
    // put it.
    const float along = glm::dot(center + shift - from, dir);
    const float reach = along + radius;
    if (reach <= body) continue;
    RaycastHit hit;
    if (!Physics::Raycast(from, dir, hit, reach, walls, QueryTriggerInteraction::Ignore)) continue;
    // With the centre 1.0 ahead, radius 0.8 and a wall at 1.5, limit is 0.7 and the ball moves
    // back 0.3. A wall nearer than the radius makes limit negative, which puts the centre behind
    // the racer.
    const float limit = hit.distance - radius;
    if (along > limit) shift -= dir * (along - limit);
  }
  if (vec3::SqrMagnitude(shift) > 0.0f) hold->SetPosition(hold->Position() + shift);
}

void SnowBallRoll::ShowScale(float size) {
  if (Transform* hold = holdSnowBall.Get()) hold->SetLocalScale(Vector3(std::max(size, kMinShownScale)));
}

void SnowBallRoll::ResetSnowBallScaleValue() {
  scaleValue = initScaleValue;
  ShowScale(scaleValue);
}

void SnowBallRoll::SetShown(bool shown) {
  if (MeshRenderer* mesh = meshRendererSnowBall.Get()) mesh->SetEnabled(shown);
  if (Collider* c = colliderSnowBall.Get()) c->SetEnabled(shown);
}

void SnowBallRoll::ExplosionSnowBall() {
  SetShown(false);
  for (const Ref<ParticleSystem>& p : snowBallExplosionParticles)
    if (ParticleSystem* ps = p.Get()) ps->Play();
}

void SnowBallRoll::ResetAllAttributesSnowBall() {
  ResetSnowBallScaleValue();
  SetShown(true);
}

// Overwrites rollScale just as SetBuffRollScalePlayer does, so the latest call wins and the
// scene's value is not restored.
void SnowBallRoll::SetBuffStatus(bool isBuff) { rollScale = isBuff ? 0.3f : 0.2f; }

void SnowBallRoll::SetBuffRollScalePlayer(float value) { rollScale = value; }

void SnowBallRoll::OnTriggerEnter(Collider* other) {
  Character* owner = ownerSnowBall.Get();
  if (!owner || !other->CompareTag("Obstacle") || owner->isDead || owner->isImmortal) return;
  owner->ShowEmojiIconKnocked();
  owner->ChangeState(std::make_shared<KnockState>());
}
