// One bridge lane leaving a ground: the racer that owns it and the lane. Rebuilt from
// the lanes under the ground's holder when the race scene starts.
#pragma once

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/AgentType.h"
#include "engine/core/Reflection.h"

struct DataBridgeLevel {
  AgentType agentType = AgentType::None;
  engine::Ref<BridgeBase> bridge;

  static void Reflect(engine::FieldBuilder<DataBridgeLevel>& f) {
    f.Field("agentType", &DataBridgeLevel::agentType).Field("bridge", &DataBridgeLevel::bridge);
  }
};
