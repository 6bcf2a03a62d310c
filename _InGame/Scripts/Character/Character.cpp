/*
 * Drives one racer through states, ground tracking, trigger contacts and coroutines that knock,
 * fly or slide it. Update runs the current state first and tracks the ground only while the race
 * is in Play or WaitForReviewMap. A lane trigger must be entered before its spring pad or slide
 * start, because the ride reads the lane component stored by that earlier contact. Contacts start
 * a knock or a ride, and the coroutine behind it ends by changing state again, to Idle for the
 * player and Run for the others. Flags such as isDead, isImmortal and isOnSkiing decide which
 * contacts still count in the meantime.
 */
#include "_InGame/Scripts/Character/Character.h"

#include <algorithm>
#include <stdexcept>

#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/CacheCollider.h"
#include "_InGame/Scripts/ConstantCache.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/SnowTrail/SnowGround.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "_InGame/Scripts/StateMachine/Character/FlyState.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/StateMachine/Character/SkiingState.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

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
  // OnSnowBallContact relies on this owner link to find whom a touched ball belongs to and to tell
  // the racer's own ball from a rival's.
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
  // Both masks are built once here from the layer names, and the rays in CheckStatusCharacter
  // depend on them.
  groundLayer = LayerMask::GetMask({groundLayerName});
  roadBridgeColliderLayer = LayerMask::GetMask({roadBridgeColliderLayerName});
  ChangeState(std::make_shared<DanceBeforeStartGameState>());
}

void Character::Update() {
  // Held for the call: the hook may change the state, which would free this object.
  if (std::shared_ptr<IState<Character>> state = currentState) state->OnExecute(this);
  // Outside these two race states the ground flags and CurrentGroundID keep their last values,
  // while the state's own hook above still runs every frame.
  const GamePlayManager* race = gamePlayManager.Get();
  if (race && (race->IsState(GameState::Play) || race->IsState(GameState::WaitForReviewMap))) CheckStatusCharacter();
}

// The old state exits while it is still the current one, and the new state is already current when
// it enters, so a change made inside OnEnter exits the right state. There is no test for the same
// kind of state: a second KnockState would exit and enter again, which is why the contact code
// checks isDead first. Null leaves the racer with no state, and Update then skips the hook.
void Character::ChangeState(std::shared_ptr<IState<Character>> newState) {
  if (std::shared_ptr<IState<Character>> old = currentState) old->OnExit(this);
  currentState = newState;
  if (newState) newState->OnEnter(this);
}

void Character::ChangeAnimationState(const std::string& animationName) {
  // The execute hooks ask for their animation every frame; this return makes the trigger fire once
  // per change instead of restarting it.
  if (animationName == currentAnimationName) return;
  Animator* animator = animatorController.Get();
  // A trigger not yet consumed would stay set and could pull the animator back to the old
  // animation later.
  if (animator) animator->ResetTrigger(currentAnimationName);
  currentAnimationName = animationName;
  if (animator) animator->SetTrigger(animationName);
}

void Character::SetSkinCharacter(const GameObject* skin) {
  if (!skinCharacter) {
    Log::Error("Character '{}' has no skin holder (skinCharacter): it cannot be dressed", GetGameObject()->Name());
    return;
  }
  // The old model goes before the new one is checked, so a null skin leaves the holder without a
  // model.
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

// Switches the collider and the body's physics together. The calls need not be paired: a second
// disable finds the body kinematic already and changes nothing, so one enable undoes several
// disables.
void Character::SetBodyCollider(bool enabled) {
  if (BoxCollider* body = boxCollider.Get()) body->SetEnabled(enabled);
  // Without its body collider a falling body would drop through the ground: while the
  // collider is off (down, skiing, at the finish) the body is held still, and handed
  // back as it was when the collider comes on again.
  Rigidbody* rb = rigibody.Get();
  if (!rb) return;
  if (!enabled && !rb->IsKinematic()) {
    rb->SetIsKinematic(true);
    // Remembers that the body was made kinematic here. A body that was kinematic beforehand never
    // sets this flag and so is not turned dynamic when the collider returns.
    heldBodyStill = true;
  } else if (enabled && heldBodyStill) {
    rb->SetIsKinematic(false);
    heldBodyStill = false;
  }
}

void Character::ResetBridgeTrigger() {
  bridgeBase.Reset();
  bridgeSpring.Reset();
  bridgeSlide.Reset();
  // The ball keeps a lane link of its own, so it has to be cleared together with the racer's or
  // the two would disagree.
  if (SnowBallRoll* ball = snowBall.Get()) ball->SetBridgeBase(nullptr);
}

// --- state hooks ----------------------------------------------------------------------

void Character::OnRunExecute() {
  const SnowBallRoll* ball = snowBall.Get();
  // A ball of 0.05 gives the patrol animation and one of exactly 0.1 gives the run; a racer with
  // no ball also runs.
  const bool almostGone = ball && ball->GetSnowBallScaleValue() < 0.1f;
  ChangeAnimationState(almostGone ? ConstantCache::ANIMATION_PATROL : ConstantCache::ANIMATION_RUN);
}

void Character::OnIdleExecute() { ChangeAnimationState(ConstantCache::ANIMATION_IDLE); }

void Character::OnKnockEnter() {
  if (agentType == AgentType::Player || IsOnScreen())
    if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX("SnowBallExplosion", false);
  // From here until OnKnockExit, obstacles and bigger balls cannot knock this racer again, which
  // would start a second revive timer.
  isDead = true;
  SetBodyCollider(false);
  if (SnowBallRoll* ball = snowBall.Get()) ball->ExplosionSnowBall();
  // This timer is what ends the knock: it changes the state after timeReviveCharacter seconds, and
  // leaving the state undoes what is set here.
  StartCoroutine(ReviveCharacter(timeReviveCharacter));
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
  // The ball was blown up on the spring pad at the start of the ride, so it is reset here for
  // collecting on the new ground.
  if (SnowBallRoll* ball = snowBall.Get()) ball->ResetAllAttributesSnowBall();
}

void Character::OnSkiingEnter() { isOnSkiing = true; }

void Character::OnSkiingExecute() { ChangeAnimationState(ConstantCache::ANIMATION_SKIING); }

void Character::OnSkiingExit() {
  isOnSkiing = false;
  // IESlideToGround switched the collider off for the ride; without this the racer would stay
  // kinematic and touch nothing on the next ground.
  SetBodyCollider(true);
  if (SnowBallRoll* ball = snowBall.Get()) ball->ResetAllAttributesSnowBall();
  ResetBridgeTrigger();
}

// --- ground tracking ------------------------------------------------------------------

void Character::CheckStatusCharacter() {
  const Vector3 position = TF()->Position();
  // The ray starts 1 above the racer, so a position level with or slightly under the surface still
  // hits. It therefore reaches raycastDistance minus 1 below the position: with 1.5 it finds
  // ground up to 0.5 beneath. The road ray at the end starts at the position itself and reaches
  // the full distance.
  const bool onGround = Physics::Raycast(position + vec3::up, vec3::down, hitGroundLayer, raycastDistance, groundLayer);
  // A ground changes only on landing: the ray finds ground after having found none.
  if (onGround && !isOnGround) {
    SnowGroundElement* ground =
        hitGroundLayer.collider ? hitGroundLayer.collider->GetComponentInParent<SnowGroundElement>() : nullptr;
    // Landing again on the same ground changes nothing, so the racer is not added twice to its
    // snow surface and no second interstitial is asked for.
    if (ground && ground->GetGroundID() != CurrentGroundID) {
      // Before the first landing the racer is taken off ground 0.
      const SnowGroundController* track = SnowGroundController::GetInstance();
      const SnowGroundElement* previous =
          track ? track->GetSnowGroundByGroundID(std::max(CurrentGroundID, 0)) : nullptr;
      if (previous && previous->SnowGroundEffect()) previous->SnowGroundEffect()->RemoveCharacterOnGround(agentType);
      if (SnowGround* snow = ground->SnowGroundEffect())
        snow->AddCharacterOnGround(agentType);
      else
        Log::Error("Ground '{}' has no snow surface (snowGroundEffect): {} leaves no trail on it",
                   ground->GetGameObject()->Name(), GetGameObject()->Name());
      // Must follow the removal above, which needs the old id to find the ground being left.
      // NextGround later adds 1 to this value to find where a ride lands.
      CurrentGroundID = ground->GetGroundID();
      currentGroundType = ground->GetGroundType();
      const RemoteConfigData* remote = RemoteConfigData::GetInstance();
      if (remote && remote->CheckShowInterstitialAdsByIdGround(CurrentGroundID) && agentType == AgentType::Player &&
          remote->isAdsAvailable) {
        GamePlayManager* race = GamePlayManager::GetInstance();
        SceneController* scenes = SceneController::GetInstance();
        if (race && scenes) {
          // Pause also stops CheckStatusCharacter, so tracking resumes only once the callback puts
          // the race back in Play.
          race->ChangeState(GameState::Pause);
          // The resume may come after the race scene went: it holds a handle, not the race.
          scenes->ShowUILoadInterstitialAds(1.0f, [raceRef = Ref<GamePlayManager>(race)] {
            if (GamePlayManager* r = raceRef.Get()) r->ChangeState(GameState::Play);
          });
        } else if (race) {
          Log::Error("Character: no SceneController in this run; the race goes on without the interstitial");
        }
      }
    }
  }
  // Stored last, since the landing test above compares this frame's ray with the previous frame's
  // result.
  isOnGround = onGround;
  isOnSnowRoadBridge = Physics::Raycast(position, vec3::down, hitRoadBridge, raycastDistance, roadBridgeColliderLayer);
}

// --- contacts -------------------------------------------------------------------------

void Character::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (other->CompareTag("BridgeBase")) SnapToLane(other);
  if (other->CompareTag("BridgeSpring")) {
    SnapToLane(other);
    // Set after SnapToLane, which clears all the lane links; set before it, the spring would be
    // lost and the pad would refuse the ride. The slide below follows the same order.
    bridgeSpring = other->GetComponent<BridgeSpring>();
  }
  if (other->CompareTag("BridgeSlide")) {
    SnapToLane(other);
    bridgeSlide = other->GetComponent<BridgeSlide>();
  }
  if (other->CompareTag("Spring")) OnSpringPad();
  if (other->CompareTag("StartBridgeSlide")) OnSlideStart();
  if (other->CompareTag("SnowBall")) OnSnowBallContact(other);
  if (other->CompareTag("Obstacle") && !isDead && !isImmortal) {
    ShowEmojiIconKnocked();
    ChangeState(std::make_shared<KnockState>());
  }
  if (other->CompareTag("FinishLine")) OnFinishLine();
}

void Character::OnTriggerExit(Collider* other) {
  if (!other) return;
  SnowBallRoll* ball = snowBall.Get();
  // Lanes lie side by side with their triggers close: leaving a neighbour's trigger after
  // snapping into one's own must not drop one's own lane (the ball would never pay).
  const bool lane = other->CompareTag("BridgeBase") || other->CompareTag("BridgeSpring");
  // Example: the racer enters lane B while still inside lane A, so B is stored. The later exit
  // from A finds A different from B and returns, keeping B.
  if (lane && bridgeBase && CacheCollider::GetBridgeBase(other) != bridgeBase.Get()) return;
  // A BridgeSlide trigger has no case here on purpose of the ride: the slide link must outlast the
  // trigger, because IESlideToGround still uses it at the end.
  if (other->CompareTag("BridgeBase")) {
    if (ball) ball->SetBridgeBase(nullptr);
    bridgeBase.Reset();
  }
  if (other->CompareTag("BridgeSpring")) {
    if (ball) ball->SetBridgeBase(nullptr);
    bridgeBase.Reset();
    bridgeSpring.Reset();
  }
  if (other->CompareTag("Spring")) isOnSpring = false;
}

void Character::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.GetGameObject();
  // Entering a lane stores it on the racer only; the ball receives it here, once the body hits a
  // BlockRoad while a lane is held. Without a stored lane the hit does nothing.
  if (other && other->CompareTag("BlockRoad") && bridgeBase)
    if (SnowBallRoll* ball = snowBall.Get()) ball->SetBridgeBase(bridgeBase.Get());
}

void Character::SnapToLane(Collider* laneTrigger) {
  ResetBridgeTrigger();
  bridgeBase = CacheCollider::GetBridgeBase(laneTrigger);
  if (BridgeBase* lane = bridgeBase.Get()) {
    Vector3 local = TF()->LocalPosition();
    // Only x changes, so the racer is centred on the lane without moving along it. The value goes
    // from one local position to another, which lines them up only if both parents share the same
    // x frame. If no lane is found the racer stays put, but its earlier links are already cleared.
    local.x = lane->TF()->LocalPosition().x;
    TF()->SetLocalPosition(local);
  }
}

// Both callers ask for this before they set a flag or blow up the ball, so a null result leaves
// the racer as it was.
SnowGroundElement* Character::NextGround(const char* ride) const {
  const SnowGroundController* track = SnowGroundController::GetInstance();
  SnowGroundElement* next = track ? track->GetSnowGroundByGroundID(CurrentGroundID + 1) : nullptr;
  if (!next)
    Log::Error("{} touched a {} on ground {}, which has no next ground: the ride does not start",
               GetGameObject()->Name(), ride, CurrentGroundID);
  return next;
}

void Character::OnSpringPad() {
  // The racer's colliders may enter one pad together: one contact, one ride.
  if (isOnSpring) return;
  BridgeSpring* spring = bridgeSpring.Get();
  if (!spring || !spring->SpringTransform()) {
    // Held on a pad that throws nowhere the racer would wait there for ever.
    Log::Error("{} touched a spring pad outside a spring lane with a pad: ignored", GetGameObject()->Name());
    return;
  }
  SnowGroundElement* next = NextGround("spring pad");
  if (!next) return;
  // Raised only after every check has passed; a refused pad must not leave the racer marked as
  // riding.
  isOnSpring = true;
  if (SnowBallRoll* ball = snowBall.Get()) ball->ExplosionSnowBall();
  spring->StartCoroutine(spring->IESpringing());
  const Vector3 ground = next->TF()->Position();
  // The landing keeps the pad's x within -7 to 7 and takes z from the next ground's origin. A pad
  // at x 9 over a ground at y 10 lands the racer at x 7, y 10.2.
  const Vector3 landing(Mathf::Clamp(spring->SpringTransform()->Position().x, -7.0f, 7.0f), ground.y + 0.2f, ground.z);
  StartCoroutine(IESpringingToGround(landing, spring->speedFly));
}

void Character::OnSlideStart() {
  // The racer's colliders may reach the slide together: one slide.
  if (isOnSkiing) return;
  BridgeSlide* slide = bridgeSlide.Get();
  if (!slide || !slide->StartSlideTransform() || !slide->EndSlideTransform()) {
    // Skiing without a slide would hold the racer where it stands for ever.
    Log::Error("{} reached a slide start outside a slide lane with its marks: ignored", GetGameObject()->Name());
    return;
  }
  SnowGroundElement* next = NextGround("slide start");
  if (!next) return;
  if (SnowBallRoll* ball = snowBall.Get()) ball->ExplosionSnowBall();
  ChangeState(std::make_shared<SkiingState>());
  // The slide starts from wherever the racer stands when IESlideToGround reads its position, so it
  // is moved to the start mark before that coroutine is launched.
  TF()->SetPosition(slide->StartSlideTransform()->Position());
  const Vector3 end = slide->EndSlideTransform()->Position();
  // Ends 1 beyond the end mark, at the height of the next ground: an end mark at z 40 and a ground
  // at y 3 give z 41 and y 3.2.
  const Vector3 target(end.x, next->TF()->Position().y + 0.2f, end.z + 1.0f);
  StartCoroutine(IESlideToGround(target, slide->timeSkiing));
}

void Character::OnSnowBallContact(Collider* other) {
  SnowBallRoll* touched = CacheCollider::GetSnowBallRoll(other);
  const SnowBallRoll* own = snowBall.Get();
  if (!touched || !own) return;
  Character* victim = touched->GetOwnerSnowBall();
  if (!victim || victim == own->GetOwnerSnowBall()) return;
  // Only a strictly bigger ball knocks. With 1.2 against 0.8 the contact seen by the 1.2 racer
  // fells the other, the one seen by the 0.8 racer returns here, and equal balls do nothing.
  if (own->GetSnowBallScaleValue() <= touched->GetSnowBallScaleValue()) return;
  if (victim->isImmortal || victim->isDead) return;
  if (victim->agentType == AgentType::Player || agentType == AgentType::Player)
    if (SoundController* sound = SoundController::GetInstance()) sound->StartVibration();
  victim->ChangeState(std::make_shared<KnockState>());
  victim->ShowEmojiIconKnocked();
  ShowEmojiIconKnock();
}

void Character::OnFinishLine() {
  ShowEmojiIconKnock();
  ChangeState(std::make_shared<WinState>());
  TF()->SetForward(vec3::back);
  if (SnowBallRoll* ball = snowBall.Get()) ball->ExplosionSnowBall();
  if (const SnowGroundController* track = SnowGroundController::GetInstance())
    if (SnowGroundElement* end = track->GetSnowGroundEnd()) {
      end->StartEffectWinGameParticleSystem();
      end->HideMeshFinishLine();
    }
  // One crossing decides the race for the player: their own gives FinishLevel, and one by any
  // other agent type gives LossLevel.
  if (GamePlayManager* race = gamePlayManager.Get())
    race->ChangeState(agentType == AgentType::Player ? GameState::FinishLevel : GameState::LossLevel);
}

// --- knock, revive, immortality ---------------------------------------------------------

Routine Character::ReviveCharacter(float timeWaitForRevive) {
  co_await WaitForSeconds{timeWaitForRevive};
  // Started before the state change because leaving the knock clears isDead, and isImmortal then
  // takes over in keeping balls and obstacles from knocking the racer.
  StartCoroutine(IEStartStatusImmortal(timeImmortal));
  if (agentType == AgentType::Player)
    ChangeState(std::make_shared<IdleState>());
  else
    ChangeState(std::make_shared<RunState>());
}

void Character::StartStatusImmortal() { StartCoroutine(IEStartStatusImmortal(timeImmortal)); }

Routine Character::IEStartStatusImmortal(float timeImmortal) {
  isImmortal = true;
  float count = timeImmortal;
  GameObject* shield = effectImmortalMeshRenderer.Get();
  if (shield) {
    shield->SetActive(true);
    Tweens::Scale(shield->GetTransform(), 1.5f, 0.5f);
  }
  // Time is counted in half-second steps, so it rounds up: 1.2 goes to 0.7, 0.2 and -0.3, which is
  // 1.5 seconds. Zero or less skips the waits.
  while (count > 0) {
    co_await WaitForSeconds{0.5f};
    count -= 0.5f;
  }
  // The shield is looked up again because it may have been destroyed during the waits; the tween
  // callback holds a handle for the same reason.
  if ((shield = effectImmortalMeshRenderer.Get())) {
    Ref<GameObject> hide = shield;
    Tweens::Scale(shield->GetTransform(), 0.0f, 0.5f)->OnComplete([hide] {
      if (hide) hide->SetActive(false);
    });
  }
  // Protection ends as the shield begins to shrink, so the racer can be knocked during that last
  // half second while it is still visible.
  isImmortal = false;
}

// --- emoji bubbles --------------------------------------------------------------------

void Character::ShowEmojiIconKnock() {
  // One bubble at a time: a request made while one is showing is dropped, not queued.
  if (!isShowEmojiIcon) StartCoroutine(IEShowEmojiIconKnock());
}

void Character::ShowEmojiIconKnocked() {
  if (!isShowEmojiIcon) StartCoroutine(IEShowEmojiIconKnocked());
}

Routine Character::IEShowEmojiIconKnock() { return IEShowEmoji(emojiKnockList, true); }
Routine Character::IEShowEmojiIconKnocked() { return IEShowEmoji(emojiKnockedList, false); }

Routine Character::IEShowEmoji(const std::vector<Ref<Sprite>>& pictures, bool funny) {
  // Returns before the flag is raised, so an off-screen racer makes no sound and does not block
  // its next bubble.
  if (!IsOnScreen()) co_return;
  if (SoundController* sound = SoundController::GetInstance()) {
    if (funny)
      sound->PlayEmojiFunnySound();
    else
      sound->PlayEmojiAngrySound();
  }
  isShowEmojiIcon = true;
  // With an empty list the image keeps its previous picture, and the random index is never taken.
  if (Image* image = imageEmojiIcon.Get(); image && !pictures.empty())
    image->SetSprite(pictures[size_t(Random::Range(0, int(pictures.size())))].Get());
  if (MotusController* bubble = emojiMotusController.Get()) bubble->Scale(0, Ease::OutBack);
  co_await WaitForSeconds{2.0f};
  if (MotusController* bubble = emojiMotusController.Get()) bubble->Scale(1, Ease::OutBack);
  co_await WaitForSeconds{3.0f};
  isShowEmojiIcon = false;
}

bool Character::IsOnScreen() const {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vector3 p = camera->WorldToViewportPoint(GetTransform()->Position());
  // A point behind the camera can still project into the 0 to 1 range, hence the test on z. Only
  // the racer's position is tested, so one whose origin is just past the edge counts as off screen
  // even if part of its body shows.
  return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

void Character::PlaySoundOnScreen(const char* name) const {
  if (!IsOnScreen()) return;
  if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX(name, false);
}

// --- rides ----------------------------------------------------------------------------

void Character::SpringingToGround(Vector3 targetPositionSpringing, float speedFly) {
  StartCoroutine(IESpringingToGround(targetPositionSpringing, speedFly));
}

void Character::SlideToGround(Vector3 targetPositionSlide, float durationSkiing) {
  StartCoroutine(IESlideToGround(targetPositionSlide, durationSkiing));
}

Routine Character::IESpringingToGround(Vector3 target, float speedFly) {
  // Written as a negation so that a NaN speed is caught along with zero and negative ones.
  if (!(speedFly > 0)) {
    // A flight at no speed would never arrive.
    Log::Error("{}: a spring lane's speedFly must be above 0, not {}; flying at 20", GetGameObject()->Name(), speedFly);
    speedFly = 20;
  }
  co_await WaitForSeconds{2.0f};
  PlaySoundOnScreen("StartSpringBridge");
  isOnSpring = false;
  ChangeState(std::make_shared<FlyState>());
  const Vector3 start = TF()->Position();
  const Vector3 lifted(start.x, target.y, start.z);
  // The path goes straight up to the landing height, then climbs to 1.3 times that height halfway
  // along z with x unchanged, then descends to the target. From (2, 0, 0) to (5, 10, 40) it passes
  // (2, 10, 0) and (2, 13, 20).
  const Vector3 mid(start.x, target.y * 1.3f, (target.z + start.z) / 2);
  constexpr float kSpin = 360.0f;
  // Each leg lasts its length divided by speedFly, which keeps the speed equal on all three: a
  // rise of 10 at speed 20 takes 0.5 seconds.
  co_await MoveObject(TF(), start, lifted, std::abs(start.y - target.y) / speedFly, kSpin);
  co_await MoveObject(TF(), lifted, mid, vec3::Distance(lifted, mid) / speedFly, kSpin);
  co_await MoveObject(TF(), mid, target, vec3::Distance(mid, target) / speedFly, kSpin);
  ChangeAnimationState(ConstantCache::ANIMATION_IDLE);
  TF()->SetPosition(target);
  PlaySoundOnScreen("Grounding");
  co_await WaitForSeconds{0.5f};
  // Set again after the pause, to undo any movement during that half second before control
  // returns.
  TF()->SetPosition(target);
  EndRide();
}

Routine Character::MoveObject(Ref<Transform> obj, Vector3 start, Vector3 end, float duration, float rotationSpeed) {
  if (!obj) co_return;
  const float yaw = obj->EulerAngles().y;
  // The turn grows with the duration: 360 degrees a second over 0.5 seconds adds 180 to the
  // current yaw. FastBeyond360 lets a longer leg make more than one full turn instead of taking
  // the shortest way.
  Tweens::Rotate(obj.Get(), Vector3(0, yaw + rotationSpeed * duration, 0), duration, RotateMode::FastBeyond360)
      ->SetEase(Ease::Linear);
  float elapsed = 0;
  // The position is worked out from start and elapsed time, not added up, so the clamped last step
  // lands exactly on end. With a duration of 0.5 and frames of 0.2 the fractions are 0.4, 0.8 and
  // 1. A duration of 0 moves nothing, and the loop stops if the object is gone.
  while (elapsed < duration && obj) {
    elapsed += Time::DeltaTime();
    obj->SetPosition(start + (end - start) * Mathf::Clamp01(elapsed / duration));
    co_await NextFrame{};
  }
}

Routine Character::IESlideToGround(Vector3 target, float durationSkiing) {
  // This also makes a dynamic body kinematic, so gravity does not pull against the positions set
  // below.
  SetBodyCollider(false);
  co_await WaitForEndOfFrame{};
  if (SnowBallRoll* ball = snowBall.Get()) ball->SetBridgeBase(nullptr);
  PlaySoundOnScreen("StartSlideBridge");
  const Vector3 start = TF()->Position();
  float elapsed = 0;
  // A duration of zero or less skips the loop, and the racer is put on the target directly.
  while (elapsed < durationSkiing) {
    elapsed += Time::DeltaTime();
    TF()->SetPosition(start + (target - start) * Mathf::Clamp01(elapsed / durationSkiing));
    co_await NextFrame{};
  }
  ChangeAnimationState(ConstantCache::ANIMATION_IDLE);
  TF()->SetPosition(target);
  PlaySoundOnScreen("Grounding");
  co_await WaitForEndOfFrame{};
  // Needs the slide link, so it must come before the reset below and before EndRide, where leaving
  // the skiing state clears the lane links as well.
  if (BridgeSlide* slide = bridgeSlide.Get()) slide->EnableDoorEndSlideBridge();
  co_await WaitForSeconds{0.5f};
  TF()->SetPosition(target);
  bridgeSlide.Reset();
  EndRide();
}

void Character::EndRide() {
  if (agentType == AgentType::Player) {
    ChangeState(std::make_shared<IdleState>());
  } else {
    // Runs before the change of state, so whatever a bot's override does to its agent is done by
    // the time Run is entered.
    ResetNavmeshWhenSpringOrSlide();
    ChangeState(std::make_shared<RunState>());
  }
}
