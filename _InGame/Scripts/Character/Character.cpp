#include "_InGame/Scripts/Character/Character.h"

#include <stdexcept>

#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/ConstantCache.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

FL_REGISTER(Character, GameUnit);
void Character::Reflect(FieldBuilder<Character>& f) {
  f.Field("agentType", &Character::agentType)
      .Field("moveSpeed", &Character::moveSpeed)
      .Field("rotateSpeed", &Character::rotateSpeed)
      .Field("acceleration", &Character::acceleration)
      .Field("deceleration", &Character::deceleration)
      .Field("timeImmortal", &Character::timeImmortal)
      .Field("raycastDistance", &Character::raycastDistance)
      .Field("timeReviveCharacter", &Character::timeReviveCharacter)
      .Field("groundLayerName", &Character::groundLayerName)
      .Field("roadBridgeColliderLayerName", &Character::roadBridgeColliderLayerName)
      .Field("imageEmojiIcon", &Character::imageEmojiIcon)
      .Field("emojiKnockList", &Character::emojiKnockList)
      .Field("emojiKnockedList", &Character::emojiKnockedList)
      .Field("emojiMotusController", &Character::emojiMotusController)
      .Field("textNameCharacter", &Character::textNameCharacter)
      .Field("skinCharacter", &Character::skinCharacter)
      .Field("runtimeAnimatorController", &Character::runtimeAnimatorController)
      .Field("snowBall", &Character::snowBall)
      .Field("effectImmortalMeshRenderer", &Character::effectImmortalMeshRenderer)
      .Field("boxCollider", &Character::boxCollider)
      .Field("rigibody", &Character::rigibody);
}

void Character::OnInit() { throw std::logic_error("Character::OnInit is not implemented: racers are never pooled"); }
void Character::OnDespawn() {
  throw std::logic_error("Character::OnDespawn is not implemented: racers are never pooled");
}

BridgeBase* Character::GetBridgeBase() const { return bridgeBase.Get(); }
BridgeSpring* Character::GetBridgeSpring() const { return bridgeSpring.Get(); }
BridgeSlide* Character::GetBridgeSlide() const { return bridgeSlide.Get(); }
SnowBallRoll* Character::GetSnowBallComponent() const { return snowBall.Get(); }

GamePlayManager* Character::RaceState() const { return gamePlayManager.Get(); }

void Character::Awake() {
  if (SnowBallRoll* ball = snowBall.Get())
    ball->SetOwnerSnowBall(this);
  else
    Log::Error("Character '{}' has no snowball", GetGameObject()->Name());
  // A racer dressed before this step keeps the animator of the skin it wears.
  if (!animatorController) {
    Animator* found = skinCharacter ? skinCharacter->GetComponentInChildren<Animator>(true) : nullptr;
    if (found) {
      animatorController = found;
      found->SetController(runtimeAnimatorController.Get());
    } else {
      Log::Warning("Character '{}' has no animator under its skin holder: it will not animate",
                   GetGameObject()->Name());
    }
  }
}

void Character::Start() {
  gamePlayManager = GamePlayManager::GetInstance();
  groundLayer = LayerMask::GetMask({groundLayerName});
  roadBridgeColliderLayer = LayerMask::GetMask({roadBridgeColliderLayerName});
  ChangeState(std::make_shared<DanceBeforeStartGameState>());
}

void Character::Update() {
  // Held for the call: the hook may change the state, which would free this object.
  if (std::shared_ptr<IState<Character>> state = currentState) state->OnExecute(this);
  // While the race state is WaitForReviewMap or Play, CheckStatusCharacter() runs here (ground tracking).
}

void Character::ChangeState(std::shared_ptr<IState<Character>> newState) {
  if (std::shared_ptr<IState<Character>> old = currentState) old->OnExit(this);
  currentState = newState;
  if (newState) newState->OnEnter(this);
}

void Character::ChangeAnimationState(const std::string& animationName) {
  if (animationName == currentAnimationName) return;
  Animator* animator = animatorController.Get();
  if (animator) animator->ResetTrigger(currentAnimationName);
  currentAnimationName = animationName;
  if (animator) animator->SetTrigger(animationName);
}

void Character::SetSkinCharacter(const GameObject* skin) {
  if (!skinCharacter) {
    Log::Error("Character '{}' has no skin holder (skinCharacter): it cannot be dressed", GetGameObject()->Name());
    return;
  }
  DestroySkinCharacter();
  if (!skin) {
    Log::Error("Character '{}': no skin model to dress it with", GetGameObject()->Name());
    return;
  }
  GameObject* model = Instantiate(skin, skinCharacter->GetTransform());
  if (!model) return;
  // Skin models are plain part trees; the racer gives the one it wears an animator.
  Animator* animator = model->GetComponentInChildren<Animator>(true);
  if (!animator) animator = model->AddComponent<Animator>();
  animator->SetController(runtimeAnimatorController.Get());
  animatorController = animator;
}

void Character::DestroySkinCharacter() {
  if (!skinCharacter || skinCharacter->GetTransform()->ChildCount() == 0) return;
  // At once, so that the model dressed next is the holder's first child in this frame too.
  DestroyImmediate(skinCharacter->GetTransform()->GetChild(0)->GetGameObject());
}

void Character::SetBodyCollider(bool enabled) {
  if (BoxCollider* body = boxCollider.Get()) body->SetEnabled(enabled);
}

void Character::ResetBridgeTrigger() {
  bridgeBase.Reset();
  bridgeSpring.Reset();
  bridgeSlide.Reset();
  if (SnowBallRoll* ball = snowBall.Get()) ball->SetBridgeBase(nullptr);
}

// --- state hooks ----------------------------------------------------------------------

void Character::OnRunExecute() {
  const SnowBallRoll* ball = snowBall.Get();
  const bool almostGone = ball && ball->GetSnowBallScaleValue() < 0.1f;
  ChangeAnimationState(almostGone ? ConstantCache::ANIMATION_PATROL : ConstantCache::ANIMATION_RUN);
}

void Character::OnIdleExecute() { ChangeAnimationState(ConstantCache::ANIMATION_IDLE); }

void Character::OnKnockEnter() {
  // The knock itself (sound, isDead, body collider off, ball exploded, ReviveCharacter) goes here.
}

void Character::OnKnockExecute() { ChangeAnimationState(ConstantCache::ANIMATION_KNOCK); }

void Character::OnKnockExit() {
  isDead = false;
  SetBodyCollider(true);
  if (SnowBallRoll* ball = snowBall.Get()) ball->ResetAllAttributesSnowBall();
}

void Character::OnDanceBeforeStartGameExecute() { ChangeAnimationState(ConstantCache::ANIMATION_DANCE); }

void Character::OnWinEnter() {
  isReachedFinishLine = true;
  SetBodyCollider(false);
}

void Character::OnWinExecute() { ChangeAnimationState(ConstantCache::ANIMATION_WIN); }

void Character::OnWinExit() {
  isReachedFinishLine = false;
  SetBodyCollider(true);
}

void Character::OnFlyEnter() { isOnFly = true; }

void Character::OnFlyExecute() { ChangeAnimationState(ConstantCache::ANIMATION_FLY); }

void Character::OnFlyExit() {
  isOnFly = false;
  if (SnowBallRoll* ball = snowBall.Get()) ball->ResetAllAttributesSnowBall();
}

void Character::OnSkiingEnter() { isOnSkiing = true; }

void Character::OnSkiingExecute() { ChangeAnimationState(ConstantCache::ANIMATION_SKIING); }

void Character::OnSkiingExit() {
  isOnSkiing = false;
  SetBodyCollider(true);
  if (SnowBallRoll* ball = snowBall.Get()) ball->ResetAllAttributesSnowBall();
  ResetBridgeTrigger();
}
