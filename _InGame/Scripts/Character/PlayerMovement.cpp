/*
 * Drives the player's racer from the stick once per physics step, while the race is in Play. Setup
 * dresses the racer in the saved skin and applies the stored buff; after that, Move takes the
 * first case that fits: held still, waiting on a spring pad, on a bridge lane or on open ground.
 * currentSpeed carries over from step to step and is ramped up or down, and the body's velocity is
 * rebuilt from it and a facing. The stick gives direction only, and the outcome also selects the
 * Run or Idle state.
 */
#include "_InGame/Scripts/Character/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/UI/UICanvasHome.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(PlayerMovement, Character);
void PlayerMovement::Reflect(FieldBuilder<PlayerMovement>& f) { f.Field("joystick", &PlayerMovement::joystick); }

namespace {

// `current` turned toward `target` by at most `maxRadians`, keeping its length.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians) {
  const float length = vec3::Magnitude(current);
  const Vector3 from = vec3::Normalized(current);
  const Vector3 to = vec3::Normalized(target);
  // A zero vector has no direction to turn from or to, so the input comes back unchanged.
  if (length == 0.0f || to == vec3::zero) return current;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that.
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  // Landing exactly on the target avoids overshooting, and it also takes the case of equal
  // directions, whose cross product would give no axis.
  if (angle <= maxRadians) return to * length;
  Vector3 axis = glm::cross(from, to);
  // Opposite directions: turn about the up axis (or any other one perpendicular).
  if (vec3::SqrMagnitude(axis) < 1e-12f) axis = std::fabs(from.y) < 0.99f ? vec3::up : vec3::right;
  return quat::AngleAxis(glm::degrees(maxRadians), vec3::Normalized(axis)) * current;
}

}  // namespace

void PlayerMovement::Awake() {
  AssetDataManager* manager = AssetDataManager::GetInstance();
  if (SkinAssetData* skins = manager ? manager->SkinAssetData() : nullptr) {
    skins->InitListSkinPlayerFromKesmar();
    SetSkinCharacter(skins->GetObjectSkinCharacterByIDSkin(skins->ReadIDSkinPlayerInUse()));
  } else {
    Log::Error("PlayerMovement on '{}': no AssetDataManager with a skin table; the racer keeps its default model",
               GetGameObject()->Name());
  }
  // Runs after the skin step in both branches, so the base setup finds the saved skin already worn
  // when there is one.
  Character::Awake();
}

void PlayerMovement::Start() {
  Character::Start();
  if (!joystick)
    Log::Warning("PlayerMovement on '{}' has no joystick: the stick reads as released", GetGameObject()->Name());
  if (Text* label = textNameCharacter.Get()) {
    // The player's own name is shown as typed: never read as colour tags.
    label->richText = false;
    label->text = UICanvasHome::CleanName(PlayerPrefs::GetString(KesmarsType::NameUser));
  }
  // The stored number is cast unchecked; one that matches no case falls to the default and gives
  // no buff.
  buffType = static_cast<BuffType>(PlayerPrefs::GetInt(KesmarsType::BuffType));
  switch (buffType) {
    case BuffType::Speed_50Percent:
      // Scales the field in place, so running this step twice would apply the factor twice.
      moveSpeed *= kSpeedBuffFactor;
      break;
    case BuffType::SnowBall_50Percent:
      if (SnowBallRoll* ball = snowBall.Get()) ball->SetBuffRollScalePlayer(kSnowBallBuffRollScale);
      break;
    case BuffType::Shield_5Second:
      timeImmortal = kShieldImmortalSeconds;
      break;
    default:
      break;
  }
}

void PlayerMovement::FixedUpdate() {
  const GamePlayManager* race = RaceState();
  if (!race) return;
  // These states stop the body but leave currentSpeed as it was, so after a pause the racer goes
  // on from its former speed. States other than these and Play leave the velocity untouched.
  if (race->IsState(GameState::FinishLevel) || race->IsState(GameState::LossLevel) || race->IsState(GameState::Pause)) {
    if (Rigidbody* body = rigibody.Get(); body && vec3::SqrMagnitude(body->Velocity()) >= 1e-10f)
      body->SetVelocity(vec3::zero);
  }
  if (race->IsState(GameState::Play)) Move();
}

void PlayerMovement::SetVelocity(const Vector3& velocity) {
  if (Rigidbody* body = rigibody.Get()) body->SetVelocity(velocity);
}

void PlayerMovement::Face(const Vector3& direction) { TF()->SetRotation(quat::LookRotation(direction)); }

// With an acceleration of 5 and a step of 0.02 s the speed grows by 0.1 per step, reaching a
// moveSpeed of 10 from rest after 100 steps, or 2 s.
void PlayerMovement::Accelerate(float dt) { currentSpeed = std::min(currentSpeed + acceleration * dt, moveSpeed); }

// The racer coasts along its facing and turns Idle only at zero: with a deceleration of 5 and
// steps of 0.02 s, 0.25 goes to 0.15, 0.05 and then 0. At rest each further call enters Idle
// again, since ChangeState does not compare states.
void PlayerMovement::Decelerate(float dt) {
  currentSpeed = std::max(currentSpeed - deceleration * dt, 0.0f);
  SetVelocity(TF()->Forward() * currentSpeed);
  if (currentSpeed > 0.0f) return;
  SetVelocity(vec3::zero);
  ChangeState(std::make_shared<IdleState>());
}

void PlayerMovement::Move() {
  const float dt = Time::FixedDeltaTime();
  const FloatingJoystick* stick = joystick.Get();
  const float h = stick ? stick->Horizontal() : 0.0f;
  const float v = stick ? stick->Vertical() : 0.0f;
  // Only the direction of this vector steers below, so a slight push of the stick accelerates the
  // racer as much as a full one.
  moveVector = Vector3(h * moveSpeed * dt, 0.0f, v * moveSpeed * dt);

  // Knock, Win, Fly and Skiing drive the racer elsewhere; it only stands still here.
  if (isDead || isReachedFinishLine || isOnFly || isOnSkiing) {
    SetVelocity(vec3::zero);
    return;
  }
  if (isOnSpring) {
    SetVelocity(vec3::zero);
    if (const BridgeSpring* spring = bridgeSpring.Get(); spring && spring->SpringCenterTransform()) {
      const Vector3 centre = spring->SpringCenterTransform()->Position();
      // Pins the racer to the pad's centre while it waits, writing the position only when it is
      // off by 0.00001 or more. Without a known centre it waits where it stands.
      if (vec3::SqrMagnitude(TF()->Position() - centre) >= 1e-10f) TF()->SetPosition(centre);
    }
    ChangeState(std::make_shared<IdleState>());
    return;
  }
  if (isOnSnowRoadBridge) {
    if (SoundController* sound = SoundController::GetInstance()) sound->PlaySoundRollSnowBall();
    // On a lane only the vertical axis counts, so a purely sideways stick slows the racer down.
    if (v == 0.0f) {
      Decelerate(dt);
      return;
    }
    // The velocity follows the facing before the racer turns to face along the lane.
    Accelerate(dt);
    // On a reversal the racer therefore moves one more step the old way: facing forward at 4, a
    // pull back gives 4.1 forward now and 4.2 backward in the next step, as turning costs no
    // speed.
    SetVelocity(TF()->Forward() * currentSpeed);
    Face(v > 0.0f ? vec3::forward : vec3::back);
    ChangeState(std::make_shared<RunState>());
    return;
  }
  if (h == 0.0f && v == 0.0f) {
    Decelerate(dt);
    return;
  }
  Accelerate(dt);
  // A rotateSpeed of 10 allows 0.2 radians per 0.02 s step, so a half turn takes 16 steps. Unlike
  // on a lane, the velocity below uses the new facing at once, which makes the path curve with the
  // turn.
  const Vector3 facing = RotateTowards(TF()->Forward(), moveVector, rotateSpeed * dt);
  Face(facing);
  SetVelocity(facing * currentSpeed);
  ChangeState(std::make_shared<RunState>());
}
