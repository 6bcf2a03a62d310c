// One ground segment of a track: its kind and id, the marks that racers, bots, dogs and
// the camera steer or fly to, the finish-line dressing of the end ground, and the
// ground's snow trail surface. The id is written by the scene's SnowGroundController at
// start (its index in the level list); before that every ground reads 0.
#pragma once

#include <vector>

#include "_InGame/Scripts/Character/AgentType.h"
#include "_InGame/Scripts/Ground/GroundType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

class SnowGround;

class SnowGroundElement : public engine::Behaviour {
  FL_OBJECT(SnowGroundElement)
 public:
  engine::Transform* TF() {
    if (!tf) tf = GetTransform();
    return tf.Get();
  }
  engine::Transform* CenterGroundPosition() const { return centerGroundPosition.Get(); }
  engine::Transform* ResetPoint() const { return resetPoint.Get(); }
  SnowGround* SnowGroundEffect() const;
  GroundType GetGroundType() const { return groundType; }
  engine::Transform* GateWinGameTransform() const { return gateWinGameTransform.Get(); }
  engine::Transform* TransformFinishBotGreen() const { return transformFinishBotGreen.Get(); }
  engine::Transform* TransformFinishBotBlue() const { return transformFinishBotBlue.Get(); }
  engine::Transform* TransformFinishBotYellow() const { return transformFinishBotYellow.Get(); }
  engine::Transform* StartCameraReviewTransform() const { return startCameraReviewTransform.Get(); }
  engine::Transform* EndCameraReviewTransform() const { return endCameraReviewTransform.Get(); }
  engine::Transform* StartCameratransform() const { return startCameraTransform.Get(); }
  engine::Transform* EndCameraPosition() const { return endCameraPosition.Get(); }
  const std::vector<engine::Ref<engine::Transform>>& ListCornerOfGround() const { return listCornerOfGround; }
  bool IsStartedEffectWinGameParticleSystem() const { return isStartedEffectWinGameParticleSystem; }

  void SetGroundID(int id) { groundID = id; }
  int GetGroundID() const { return groundID; }

  // The finish point of a bot (BlueBot, GreenBot, YellowBot); every other type gets the
  // finish gate. A missing mark is reported and this ground's position returned.
  engine::Vector3 GetPositionFinishBot(AgentType agentBotType) const;
  // A uniform random point between corners 0 and 2 (x drawn first, then z) at the height
  // given. Without those corners it is reported and this ground's position returned.
  engine::Vector3 GetRandomPositionOnGround(float altitudeValueCharacter) const;
  // The fireworks and their two sounds, once per ground for the life of the scene.
  void StartEffectWinGameParticleSystem();
  // Switches the finish-line mesh's renderer off.
  void HideMeshFinishLine();

 private:
  engine::Vector3 MarkPosition(const engine::Ref<engine::Transform>& mark, const char* field) const;

  engine::Ref<engine::Transform> tf;
  engine::Ref<engine::Transform> centerGroundPosition;
  engine::Ref<engine::Transform> resetPoint;
  engine::Ref<SnowGround> snowGroundEffect;
  GroundType groundType = GroundType::None;
  // A box collider of the ground; nothing reads it.
  engine::Ref<engine::BoxCollider> boxColliderGround;
  // Entries 0 and 2 are opposite corners of the walkable area; others are not read.
  std::vector<engine::Ref<engine::Transform>> listCornerOfGround;
  engine::Ref<engine::Transform> gateWinGameTransform;
  engine::Ref<engine::Transform> transformFinishBotGreen;
  engine::Ref<engine::Transform> transformFinishBotBlue;
  engine::Ref<engine::Transform> transformFinishBotYellow;
  engine::Ref<engine::MeshRenderer> meshFinishLine;
  std::vector<engine::Ref<engine::ParticleSystem>> effectWinGameParticleSystems;
  engine::Ref<engine::Transform> startCameraReviewTransform;
  engine::Ref<engine::Transform> endCameraReviewTransform;
  bool isStartedEffectWinGameParticleSystem = false;
  engine::Ref<engine::Transform> startCameraTransform;
  engine::Ref<engine::Transform> endCameraPosition;
  int groundID = 0;
};
