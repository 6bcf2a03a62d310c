// A racer's bridge lane between one ground and the next. It starts short, closed by a
// barrier; the owner's snowball pays snow into it, which lengthens the road (its local
// z-scale) and pushes the barrier ahead by the same amount in world units, until the
// road reaches 95 % of its full length: then it snaps to full length, the barrier goes
// and the lane stays open for the rest of the race.
//
// Scene layout: this component sits on a trigger tagged "BridgeBase", "BridgeSpring" or
// "BridgeSlide"; the road carries a collider on layer "RoadBridge" (unit length along z,
// pivot at its near end); the barrier's solid collider is tagged "BlockRoad".
#pragma once

#include "_InGame/Scripts/Bridges/BridgeType.h"
#include "_InGame/Scripts/Character/AgentType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class BridgeBase : public engine::Behaviour {
  FL_OBJECT(BridgeBase)
 public:
  // A lane opens this share of its full length short of it (at 95 %).
  static constexpr float kOpenMargin = 0.05f;
  // Road length gained per unit of paid snow (the value is already divided by the
  // ball's maximum size).
  static constexpr float kFillFactor = 20.0f;

  engine::Ref<engine::Transform> holdRoadBridge;
  engine::Ref<engine::GameObject> blockRoadBridge;
  engine::Ref<engine::Transform> blockRoadTransform;
  AgentType agentType = AgentType::None;
  BridgeType bridgeType = BridgeType::Base;
  engine::Ref<engine::Transform> lastPositionBridge;
  float targetZScaleValue = 10;
  // Snow price of the lane: multiplies how fast the paying ball shrinks.
  float numberSnowBallToFillUpBridge = 0;

  engine::Transform* TF() {
    if (!tf) tf = GetTransform();
    return tf.Get();
  }
  engine::GameObject* BlockRoadBridge() const { return blockRoadBridge.Get(); }
  AgentType GetAgentType() const { return agentType; }
  engine::Transform* LastPositionBridge() const { return lastPositionBridge.Get(); }
  bool IsOpenBridge() const { return isOpenBridge; }

  // Adds snow to the lane. An open lane takes it too: the road grows and snaps back.
  void FillUpSnowRoadBridge(float value);
  // Length still to build, as local z-scale (0 once open).
  float GetRemainValueSnowBallToMaxScale() const;

 private:
  engine::Ref<engine::Transform> tf;
  bool isOpenBridge = false;
};
