// The race scene's registry of its track: it numbers the grounds in track order,
// rebuilds each ground's list of lanes from the lanes under the ground's holder, and
// answers the ground and lane lookups of racers, bots, dogs, the camera and the in-race
// screen. One per race scene; each scene's controller registers itself.
#pragma once

#include "_InGame/Scripts/DBModel/DataGroundLevelModel.h"
#include "engine/core/Behaviour.h"

class SnowGroundController : public engine::Behaviour {
  FL_OBJECT(SnowGroundController)
 public:
  DataGroundLevelModel dataGroundLevelModel;

  static SnowGroundController* GetInstance() { return _instance.Get(); }

  // The first ground of the list of that type, or null.
  SnowGroundElement* GetSnowGroundStart() const;
  SnowGroundElement* GetSnowGroundEnd() const;
  // The first ground whose id is `groundID`, or null.
  SnowGroundElement* GetSnowGroundByGroundID(int groundID) const;
  // World position of the far-end mark of `agentType`'s lane on ground `idGround` (the
  // first such lane in hierarchy order). A missing ground or lane is reported and the
  // origin returned.
  engine::Vector3 GetLastPositionBridgeOfCurrentGround(int idGround, AgentType agentType) const;
  // The first lane of `agentType` on ground `idGround` in hierarchy order, or null (quietly):
  // for callers that have a plan of their own when there is none.
  BridgeBase* GetBridgeOfGround(int idGround, AgentType agentType) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  SnowGroundElement* FirstOfType(GroundType type) const;

  static inline engine::Ref<SnowGroundController> _instance;
};
