/*
 * Start walks the level list once, giving each ground its index as id and regrouping the lanes
 * found under each holder by their agent type. The id and lane lookups read what that pass wrote,
 * so they are reliable only after Start. Each lookup scans the list from the front and takes the
 * first match, skipping entries whose ground reference is empty.
 */
#include "_InGame/Scripts/Controller/SnowGroundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(SnowGroundController, Behaviour);
void SnowGroundController::Reflect(FieldBuilder<SnowGroundController>& f) {
  f.Field("dataGroundLevelModel", &SnowGroundController::dataGroundLevelModel);
}

// The first controller to wake keeps the role. A second one destroys its whole game object at once
// and leaves the registration untouched.
void SnowGroundController::Awake() {
  if (_instance && _instance.Get() != this) {
    DestroyImmediate(GetGameObject());
    return;
  }
  _instance = this;
}

void SnowGroundController::Start() {
  auto& grounds = dataGroundLevelModel.listDataGroundLevel;
  for (size_t i = 0; i < grounds.size(); ++i) {
    DataGroundLevel& entry = grounds[i];
    // A missing ground still uses up its index, so with entry 1 empty the next ground keeps id 2.
    if (SnowGroundElement* ground = entry.snowGround.Get())
      ground->SetGroundID(static_cast<int>(i));
    else
      Log::Error("SnowGroundController: ground {} of the level list is missing", i);
    // Cleared before the holder check, so a ground without a holder ends up with no lanes, not
    // with stored ones.
    entry.listDataBridgeLevel.clear();
    const GameObject* holder = entry.groundObtainBridgeObject.Get();
    if (!holder) continue;
    for (BridgeBase* lane : holder->GetComponentsInChildren<BridgeBase>())
      entry.listDataBridgeLevel.push_back(DataBridgeLevel{lane->GetAgentType(), lane});
  }
}

SnowGroundElement* SnowGroundController::FirstOfType(GroundType type) const {
  for (const DataGroundLevel& entry : dataGroundLevelModel.listDataGroundLevel)
    if (SnowGroundElement* g = entry.snowGround.Get(); g && g->GetGroundType() == type) return g;
  return nullptr;
}

SnowGroundElement* SnowGroundController::GetSnowGroundStart() const { return FirstOfType(GroundType::Start); }
SnowGroundElement* SnowGroundController::GetSnowGroundEnd() const { return FirstOfType(GroundType::End); }

SnowGroundElement* SnowGroundController::GetSnowGroundByGroundID(int groundID) const {
  for (const DataGroundLevel& entry : dataGroundLevelModel.listDataGroundLevel)
    if (SnowGroundElement* g = entry.snowGround.Get(); g && g->GetGroundID() == groundID) return g;
  return nullptr;
}

Vector3 SnowGroundController::GetLastPositionBridgeOfCurrentGround(int idGround, AgentType agentType) const {
  for (const DataGroundLevel& entry : dataGroundLevelModel.listDataGroundLevel) {
    const SnowGroundElement* g = entry.snowGround.Get();
    if (!g || g->GetGroundID() != idGround) continue;
    for (const DataBridgeLevel& lane : entry.listDataBridgeLevel)
      if (lane.agentType == agentType) {
        if (const BridgeBase* b = lane.bridge.Get(); b && b->LastPositionBridge())
          return b->LastPositionBridge()->Position();
        // Only the agent's first lane counts: if its mark is missing, later lanes are not tried
        // and the error below is reached.
        break;
      }
    Log::Error("SnowGroundController: ground {} has no lane with a far-end mark for agent {}", idGround,
               int(agentType));
    return Vector3(0.0f);
  }
  Log::Error("SnowGroundController: no ground with id {}", idGround);
  return Vector3(0.0f);
}

// Null covers an unknown ground, no lane for the agent, and a lane whose reference is empty.
BridgeBase* SnowGroundController::GetBridgeOfGround(int idGround, AgentType agentType) const {
  for (const DataGroundLevel& entry : dataGroundLevelModel.listDataGroundLevel) {
    const SnowGroundElement* g = entry.snowGround.Get();
    if (!g || g->GetGroundID() != idGround) continue;
    for (const DataBridgeLevel& lane : entry.listDataBridgeLevel)
      if (lane.agentType == agentType) return lane.bridge.Get();
    return nullptr;
  }
  return nullptr;
}
