// A scripted player for race tests and benchmarks (a test driver, not game code): once
// a frame it looks at where the player's racer is and steers like a thumb would, to the start of the racer's own lane
// on its ground, straight along the lane, and over the end ground to the finish line. When its ball runs dry against a
// lane that is still closed, it backs off the road and rolls laps of the ground until the ball is nearly full, then
// tries the lane again. It never touches the racer itself. TrackSteering only decides the direction; TrackPilot holds
// the harness's joystick at it, and a windowed test drags the mouse there.
#pragma once

#include <set>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "engine/core/GameObject.h"
#include "engine/harness/JoystickDriver.h"

class TrackSteering {
 public:
  static Character* Player() {
    CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
    return roster ? roster->GetCharaterPlayer() : nullptr;
  }

  // The player's lane on `groundId`, or null.
  static BridgeBase* LaneOf(int groundId) {
    const SnowGroundController* track = SnowGroundController::GetInstance();
    if (!track || groundId < 0) return nullptr;
    const auto& grounds = track->dataGroundLevelModel.listDataGroundLevel;
    if (groundId >= int(grounds.size())) return nullptr;
    for (const DataBridgeLevel& lane : grounds[groundId].listDataBridgeLevel)
      if (lane.agentType == AgentType::Player) return lane.bridge.Get();
    return nullptr;
  }

  // The joystick direction for this frame (length 1); straight on without a racer.
  engine::Vector2 Wish() {
    Character* racer = Player();
    if (!racer) return engine::Vector2(0.0f, 1.0f);
    grounds_.insert(racer->CurrentGroundID);
    flew_ = flew_ || racer->isOnFly;
    skied_ = skied_ || racer->isOnSkiing;
    const engine::Vector3 p = racer->TF()->Position();
    engine::Vector2 wish(0.0f, 1.0f);
    BridgeBase* closed = LaneOf(racer->CurrentGroundID);
    if (closed && closed->IsOpenBridge()) closed = nullptr;
    const SnowBallRoll* ball = racer->snowBall.Get();
    const float snow = ball ? ball->GetSnowBallScaleValue() : 0.0f;
    if (!closed || snow >= kFullBall)
      collecting_ = false;
    else if (snow < kDryBall && racer->isOnSnowRoadBridge)
      collecting_ = true;
    if (collecting_) {
      // Off the road backwards, then laps of the ground's inner rectangle.
      if (racer->isOnGround)
        wish = engine::vec2::Normalized(Lap(racer->CurrentGroundID, p) - engine::Vector2(p.x, p.z));
      else
        wish = engine::Vector2(0.0f, -1.0f);
    } else if (racer->isOnGround) {
      if (BridgeBase* lane = LaneOf(racer->CurrentGroundID)) {
        // Aim a little into the lane, so the racer arrives square to it.
        const engine::Vector3 mouth = lane->TF()->Position() + engine::Vector3(0, 0, 3);
        wish = engine::Vector2(mouth.x - p.x, mouth.z - p.z);
      } else {
        // The end ground: straight on along the track, back to the middle.
        wish = engine::Vector2(-p.x * 0.2f, 1.0f);
      }
      wish = engine::vec2::Normalized(wish);
    }
    return wish;
  }

  const std::set<int>& GroundsVisited() const { return grounds_; }
  bool Collecting() const { return collecting_; }
  bool Flew() const { return flew_; }
  bool Skied() const { return skied_; }

 private:
  // Ball sizes: dry enough to go back for snow, full enough to try the lane again.
  static constexpr float kDryBall = 0.3f;
  static constexpr float kFullBall = 0.9f * SnowBallRoll::kGrowthCap;

  // The corner of the lap being rolled on ground `id`: halfway between the ground's
  // centre and its corners, clear of what stands along the side walls.
  engine::Vector2 Lap(int id, const engine::Vector3& p) {
    const SnowGroundController* track = SnowGroundController::GetInstance();
    SnowGroundElement* ground = track ? track->GetSnowGroundByGroundID(id) : nullptr;
    if (!ground || ground->ListCornerOfGround().size() < 4) return engine::Vector2(p.x, p.z - 1.0f);
    const engine::Vector3 c = ground->TF()->Position();
    const engine::Vector3 corner = ground->ListCornerOfGround()[lap_ % 4]->Position();
    const engine::Vector2 target((c.x + corner.x) * 0.5f, (c.z + corner.z) * 0.5f);
    const engine::Vector2 d = target - engine::Vector2(p.x, p.z);
    if (d.x * d.x + d.y * d.y < 2.0f * 2.0f) ++lap_;
    return target;
  }

  std::set<int> grounds_;
  bool flew_ = false, skied_ = false;
  bool collecting_ = false;
  unsigned lap_ = 0;
};

class TrackPilot {
 public:
  TrackPilot(engine::Harness& harness, std::string joystickPath) : h_(harness), stick_(harness, joystickPath) {}

  Character* Player() const { return TrackSteering::Player(); }
  static BridgeBase* LaneOf(int groundId) { return TrackSteering::LaneOf(groundId); }

  // Steers for this frame and runs it.
  void Step() {
    if (Player()) stick_.Steer(steering_.Wish());
    h_.Step();
  }

  const std::set<int>& GroundsVisited() const { return steering_.GroundsVisited(); }
  bool Collecting() const { return steering_.Collecting(); }
  bool Flew() const { return steering_.Flew(); }
  bool Skied() const { return steering_.Skied(); }

 private:
  engine::Harness& h_;
  engine::JoystickDriver stick_;
  TrackSteering steering_;
};
