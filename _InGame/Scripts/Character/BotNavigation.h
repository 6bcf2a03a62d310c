// A bot racer, driven by a navigation agent instead of the joystick. It wanders over its
// ground rolling snow until its ball reaches a size it picked at random, walks into its
// own lane so the ball pays the snow into it, crosses once the lane is open (on foot, by
// spring or by slide) and on the end ground walks to its own finish point. In timed
// windows it hunts a player whose ball is smaller; while it is behind the player's ground
// it is immortal, its ball grows faster and, when it was off screen as that began, it runs
// at double speed.
//
// Scene: the agent (`navMeshAgent`) sits on the racer's object; its area mask names the
// areas the bot may walk (the grounds and its own lanes).
#pragma once

#include "_InGame/Scripts/Character/Character.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"

class BotNavigation : public Character {
  FL_OBJECT(BotNavigation)
 public:
  // Agent speeds of the catch-up buff: on screen, off screen, and once it ends.
  static constexpr float kBuffSpeedOnScreen = 6.0f;
  static constexpr float kBuffSpeedOffScreen = 12.0f;
  static constexpr float kSpeedAfterBuff = 6.0f;
  // How many candidate destinations are tested against the navmesh before the last
  // random point is taken untested, and how near the mesh a candidate must be.
  static constexpr int kDestinationTries = 30;
  static constexpr float kDestinationMaxDistance = 1.0f;

  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  // The current target; its y is also the height given to random points.
  engine::Vector3 targetPositionNavMeshAgent{0.0f};
  // Ball size at which the bot stops collecting and goes to build its lane.
  float randomScaleSnowBallValue = 0;
  // Lane length still to build, recorded when the bot runs dry on its lane.
  float remainScaleValueToFillUpMaxScaleValue = 0;
  bool isBuff = false;
  bool isAttackPlayer = false;
  engine::Ref<Character> player;
  float countTimeAttackCharacter = 0;
  float timeWaitAttackCharacter = 5;
  // Bounds of an attack window and of the waits between checks after the first.
  float minTimeAttackCharacter = 5;
  float maxTimeAttackCharacter = 10;
  // Bounds of the first wait.
  float minTimeWaitAttackCharacter = 5;
  float maxTimeWaitAttackCharacter = 10;

  // Picks the ball size to collect and hands the racer's speed and acceleration to the agent.
  void InitAttributesBot();
  // The destination to give the agent for `targetPosition`: the candidate itself once the
  // navmesh has a point within 1 of it in the agent's areas, replaced by random points of
  // the current ground up to 30 tests; then the last random point, untested.
  engine::Vector3 CheckAndSetNavMeshDestination(engine::Vector3 targetPosition);
  // Whether to chase the player now: a window is open, both stand on the same ground, the
  // player is knockable and its ball is strictly smaller.
  bool CheckStatusPlayerToAttackPlayer() const;
  static bool IsPositionOnNavMesh(const engine::Vector3& position, float maxDistance, int layermask);

  // The hooks the bot changes; Idle and the other phases are the racer's own.
  void OnRunEnter() override;
  void OnRunExecute() override;
  void OnKnockEnter() override;
  void OnKnockExit() override;
  void OnWinExecute() override;
  void ResetNavmeshWhenSpringOrSlide() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine IEWaitPlayState();
  engine::Routine IECountimeAttackCharacter();

  // Stores `p` as the target and gives the agent `p` checked against the mesh, or as is.
  void HeadFor(const engine::Vector3& p);
  void HeadStraightFor(const engine::Vector3& p);
  void HeadForRandomPointOfCurrentGround();
  // Hands a destination to the agent; a refusal keeps the agent's last one (logged once).
  void SetAgentDestination(const engine::Vector3& destination);
  // A random point of ground `groundId` at the target's height. For a ground the track
  // does not have, the bot's finish point on the end ground instead (reported once); false
  // when there is neither, and the bot keeps what it was doing.
  bool RandomPointOfGround(int groundId, engine::Vector3& out);
  // The far end of the bot's lane on its current ground; for a ground without one, the
  // finish point as above.
  bool LaneEndOfCurrentGround(engine::Vector3& out);
  bool FinishPoint(engine::Vector3& out);
  engine::Vector3 AgentVelocity() const;
  void StopAgent(bool stopped);

  bool warnedNoAgent = false;
  bool warnedDestination = false;
  bool warnedNoNavPoint = false;
  bool warnedGround = false;
};
