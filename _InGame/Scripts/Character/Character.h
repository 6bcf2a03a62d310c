// The racer: the common base of the player's racer and of the bots. It owns the state
// machine (a new state object on every change, each state forwarding to the hooks
// below), the skin model with its animator, the snowball, and the flags that the ground
// tracking, the contacts and the rides read and write.
//
// Racers are placed in the race scene, never taken from the unit pools, so the pool
// hooks refuse to run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "_InGame/Import/_Pool/Pool/GameUnit.h"
#include "_InGame/Scripts/Character/AgentType.h"
#include "_InGame/Scripts/Controller/MotusController.h"
#include "_InGame/Scripts/Ground/GroundType.h"
#include "_InGame/Scripts/StateMachine/IState.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BridgeBase;
class BridgeSlide;
class BridgeSpring;
class GamePlayManager;
class SnowGroundElement;
class SnowBallRoll;

class Character : public GameUnit {
  FL_OBJECT(Character)
 public:
  AgentType agentType = AgentType::None;
  // Top speed (player: the rigid body's speed cap; bot: the agent's speed).
  float moveSpeed = 0;
  // Player: radians per second toward the stick; bot: rotation smoothing factor.
  float rotateSpeed = 0;
  // Present forward speed, read by the snowball.
  float currentSpeed = 0;
  float acceleration = 5;
  float deceleration = 5;
  bool isOnGround = false;
  bool isOnSnowRoadBridge = false;
  bool isDead = false;
  bool isReachedFinishLine = false;
  bool isImmortal = false;
  bool isOnSpring = false;
  bool isOnFly = false;
  bool isOnSkiing = false;
  bool isShowEmojiIcon = false;
  float timeImmortal = 2;
  float raycastDistance = 5;
  float timeReviveCharacter = 1.5f;
  std::string groundLayerName = "Ground";
  std::string roadBridgeColliderLayerName = "RoadBridge";
  engine::LayerMask groundLayer;
  engine::LayerMask roadBridgeColliderLayer;
  int CurrentGroundID = -1;
  GroundType currentGroundType = GroundType::None;
  // The emoji bubble above the racer and the pictures it shows after a knock given or taken.
  engine::Ref<engine::Image> imageEmojiIcon;
  std::vector<engine::Ref<engine::Sprite>> emojiKnockList;
  std::vector<engine::Ref<engine::Sprite>> emojiKnockedList;
  // Tween of the bubble: scale target 0 shows it, 1 hides it.
  engine::Ref<MotusController> emojiMotusController;
  engine::Ref<engine::Text> textNameCharacter;
  // Holder of the skin model; the model is its first child.
  engine::Ref<engine::GameObject> skinCharacter;
  // The model's animator, found or bound at run time.
  engine::Ref<engine::Animator> animatorController;
  // Bound to every model the racer wears.
  engine::Ref<engine::AnimatorController> runtimeAnimatorController;
  engine::Ref<SnowBallRoll> snowBall;
  // The shield shown while immortal.
  engine::Ref<engine::GameObject> effectImmortalMeshRenderer;
  // The racer's body collider and rigid body (the player's steering drives its velocity).
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::Rigidbody> rigibody;
  std::shared_ptr<IState<Character>> currentState;

  AgentType GetAgentType() const { return agentType; }
  BridgeBase* GetBridgeBase() const;
  BridgeSpring* GetBridgeSpring() const;
  BridgeSlide* GetBridgeSlide() const;
  int RankingCharacter() const { return rankingCharacter; }

  // Racers are never pooled: both raise std::logic_error.
  void OnInit() override;
  void OnDespawn() override;

  // Exits the current state and enters `newState`, without comparing them: a change to
  // a state of the same class runs the hooks again. An empty state leaves the racer
  // without one.
  void ChangeState(std::shared_ptr<IState<Character>> newState);
  // Sets the trigger `animationName` on the model unless it is the one set last.
  void ChangeAnimationState(const std::string& animationName);
  const std::string& CurrentAnimationName() const { return currentAnimationName; }
  // Replaces the worn model by a copy of `skin` and binds the racer's controller to it.
  void SetSkinCharacter(const engine::GameObject* skin);
  void DestroySkinCharacter();

  float GetMoveSpeed() const { return currentSpeed; }
  SnowBallRoll* GetSnowBallComponent() const;
  engine::RaycastHit GetRaycastHitGroundLayer() const { return hitGroundLayer; }
  engine::RaycastHit GetRaycastHitRoadBridge() const { return hitRoadBridge; }
  void SetRankingCharacter(int rankCharacter) { rankingCharacter = rankCharacter; }
  void SetTimeImmortal(float time) { timeImmortal = time; }
  float GetTimeImmortal() const { return timeImmortal; }

  // State hooks, run by the state objects.
  virtual void OnRunEnter() {}
  virtual void OnRunExecute();
  virtual void OnRunExit() {}
  virtual void OnIdleEnter() {}
  virtual void OnIdleExecute();
  virtual void OnIdleExit() {}
  virtual void OnKnockEnter();
  virtual void OnKnockExecute();
  virtual void OnKnockExit();
  virtual void OnDanceBeforeStartGameEnter() {}
  virtual void OnDanceBeforeStartGameExecute();
  virtual void OnDanceBeforeStartGameExit() {}
  virtual void OnWinEnter();
  virtual void OnWinExecute();
  virtual void OnWinExit();
  virtual void OnFlyEnter();
  virtual void OnFlyExecute();
  virtual void OnFlyExit();
  virtual void OnSkiingEnter();
  virtual void OnSkiingExecute();
  virtual void OnSkiingExit();
  // The rides call it just before a bot goes back to Run; the player has nothing to reset.
  virtual void ResetNavmeshWhenSpringOrSlide() {}

  // Contacts, told apart by the other collider's tag: lanes, spring pads, slide starts,
  // snowballs, obstacles and the finish line (triggers), and lane barriers (solid).
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Down for `timeWaitForRevive` seconds, then immortal and back to Idle (player) or Run.
  engine::Routine ReviveCharacter(float timeWaitForRevive);
  void StartStatusImmortal();
  // The bubble of a racer that knocked another or finished ("funny"), and of a racer
  // that was knocked ("angry"): one at a time, none within 5 s of the last, none off screen.
  void ShowEmojiIconKnock();
  void ShowEmojiIconKnocked();
  // The rides: a flight at `speedFly` units per second after 2 s on the pad, and a
  // slide of `durationSkiing` seconds; both end on the target in Idle or Run.
  void SpringingToGround(engine::Vector3 targetPositionSpringing, float speedFly);
  void SlideToGround(engine::Vector3 targetPositionSlide, float durationSkiing);
  // In the main camera's view: depth above 0 and x, y within 0..1, bounds included.
  bool IsOnScreen() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // The race state of the scene, or null when the scene has none.
  GamePlayManager* RaceState() const;

  engine::Ref<BridgeBase> bridgeBase;
  engine::Ref<BridgeSpring> bridgeSpring;
  engine::Ref<BridgeSlide> bridgeSlide;
  // Results of the last downward rays to the ground and to a bridge road.
  engine::RaycastHit hitGroundLayer;
  engine::RaycastHit hitRoadBridge;

 private:
  // Switches the body collider, when the scene gave one.
  void SetBodyCollider(bool enabled);
  // Empties the lane references of the racer and of its snowball.
  void ResetBridgeTrigger();

  // The two downward rays and the ground change on landing.
  void CheckStatusCharacter();
  // Takes the lane of `laneTrigger` and moves the racer across onto it.
  void SnapToLane(engine::Collider* laneTrigger);
  void OnSpringPad();
  void OnSlideStart();
  void OnSnowBallContact(engine::Collider* other);
  void OnFinishLine();
  // The ground after the racer's current one, or null (reported) when the track has none.
  SnowGroundElement* NextGround(const char* ride) const;
  engine::Routine IEStartStatusImmortal(float timeImmortal);
  engine::Routine IEShowEmojiIconKnock();
  engine::Routine IEShowEmojiIconKnocked();
  engine::Routine IEShowEmoji(const std::vector<engine::Ref<engine::Sprite>>& pictures, bool funny);
  engine::Routine IESpringingToGround(engine::Vector3 targetPositionSpringing, float speedFly);
  engine::Routine MoveObject(engine::Ref<engine::Transform> obj, engine::Vector3 start, engine::Vector3 end,
                             float duration, float rotationSpeed);
  engine::Routine IESlideToGround(engine::Vector3 targetPosition, float durationSkiing);
  // Back on the ground after a ride: Idle for the player, Run for a bot.
  void EndRide();
  void PlaySoundOnScreen(const char* name) const;

  int rankingCharacter = 4;
  std::string currentAnimationName = "Idle";
  // The body was made kinematic by SetBodyCollider(false) and is to be released.
  bool heldBodyStill = false;
  engine::Ref<GamePlayManager> gamePlayManager;
};
