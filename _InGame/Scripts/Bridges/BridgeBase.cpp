/*
 * Turns paid snow into road length for one lane and opens the lane once the road is nearly
 * complete. Each payment stretches the road and shifts the barrier with it. Progress is read back
 * from the road's local z-scale, so anything else that changes that scale also changes what is
 * left to pay.
 */
#include "_InGame/Scripts/Bridges/BridgeBase.h"

#include "_InGame/Scripts/Controller/SoundController.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(BridgeBase, Behaviour);
void BridgeBase::Reflect(FieldBuilder<BridgeBase>& f) {
  f.Field("holdRoadBridge", &BridgeBase::holdRoadBridge)
      .Field("blockRoadBridge", &BridgeBase::blockRoadBridge)
      .Field("blockRoadTransform", &BridgeBase::blockRoadTransform)
      .Field("agentType", &BridgeBase::agentType)
      .Field("bridgeType", &BridgeBase::bridgeType)
      .Field("lastPositionBridge", &BridgeBase::lastPositionBridge)
      .Field("targetZScaleValue", &BridgeBase::targetZScaleValue)
      .Field("numberSnowBallToFillUpBridge", &BridgeBase::numberSnowBallToFillUpBridge);
}

void BridgeBase::FillUpSnowRoadBridge(float value) {
  Transform* road = holdRoadBridge.Get();
  if (!road) {
    Log::Error("BridgeBase on '{}' has no road (holdRoadBridge): the lane cannot fill", GetGameObject()->Name());
    return;
  }
  if (agentType == AgentType::Player)
    if (SoundController* sound = SoundController::GetInstance()) {
      sound->StartVibration();
      sound->PlaySoundFillUpBridgeSnow();
    }
  const float d = value * kFillFactor;
  Vector3 scale = road->LocalScale();
  scale.z += d;
  road->SetLocalScale(scale);
  // The road is one unit long under an unscaled parent, so the barrier keeps to its end.
  if (Transform* block = blockRoadTransform.Get()) {
    Vector3 p = block->Position();
    p.z += d;
    block->SetPosition(p);
  }
  // With a target of 10 the lane opens at 9.5: a road at 7.6 that is paid 0.1 gains 2.0, reaches
  // 9.6 and is set to exactly 10.
  if (scale.z >= targetZScaleValue - kOpenMargin * targetZScaleValue) {
    isOpenBridge = true;
    scale.z = targetZScaleValue;
    road->SetLocalScale(scale);
    if (GameObject* block = blockRoadBridge.Get()) block->SetActive(false);
  }
}

float BridgeBase::GetRemainValueSnowBallToMaxScale() const {
  const Transform* road = holdRoadBridge.Get();
  // Without a road the whole target length counts as still to build.
  return targetZScaleValue - (road ? road->LocalScale().z : 0.0f);
}
