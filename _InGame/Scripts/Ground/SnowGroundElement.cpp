/*
 * Resolves the marks wired into a ground segment to world positions, and runs the finish-line
 * dressing. Finish points go through MarkPosition, which deals with one mark at a time, while the
 * random point tests its two corners itself because it needs both together. The references are
 * looked up afresh on each call, so a moved mark is followed. The fireworks are guarded by a flag
 * that nothing here clears.
 */
#include "_InGame/Scripts/Ground/SnowGroundElement.h"

#include <algorithm>

#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/SnowTrail/SnowGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

FL_REGISTER(SnowGroundElement, Behaviour);
void SnowGroundElement::Reflect(FieldBuilder<SnowGroundElement>& f) {
  f.Field("centerGroundPosition", &SnowGroundElement::centerGroundPosition)
      .Field("resetPoint", &SnowGroundElement::resetPoint)
      .Field("snowGroundEffect", &SnowGroundElement::snowGroundEffect)
      .Field("groundType", &SnowGroundElement::groundType)
      .Field("boxColliderGround", &SnowGroundElement::boxColliderGround)
      .Field("listCornerOfGround", &SnowGroundElement::listCornerOfGround)
      .Field("gateWinGameTransform", &SnowGroundElement::gateWinGameTransform)
      .Field("transformFinishBotGreen", &SnowGroundElement::transformFinishBotGreen)
      .Field("transformFinishBotBlue", &SnowGroundElement::transformFinishBotBlue)
      .Field("transformFinishBotYellow", &SnowGroundElement::transformFinishBotYellow)
      .Field("meshFinishLine", &SnowGroundElement::meshFinishLine)
      .Field("effectWinGameParticleSystems", &SnowGroundElement::effectWinGameParticleSystems)
      .Field("startCameraReviewTransform", &SnowGroundElement::startCameraReviewTransform)
      .Field("endCameraReviewTransform", &SnowGroundElement::endCameraReviewTransform)
      .Field("isStartedEffectWinGameParticleSystem", &SnowGroundElement::isStartedEffectWinGameParticleSystem)
      .Field("startCameraTransform", &SnowGroundElement::startCameraTransform)
      .Field("endCameraPosition", &SnowGroundElement::endCameraPosition)
      .Field("groundID", &SnowGroundElement::groundID);
}

// Defined here, where SnowGround is a complete type; the header only forward-declares it.
SnowGround* SnowGroundElement::SnowGroundEffect() const { return snowGroundEffect.Get(); }

// `field` serves only the error text, so each caller passes the reflected name of the mark it
// hands over.
Vector3 SnowGroundElement::MarkPosition(const Ref<Transform>& mark, const char* field) const {
  if (const Transform* t = mark.Get()) return t->Position();
  Log::Error("Ground '{}' has no {}; its own position is used", GetGameObject()->Name(), field);
  return GetTransform()->Position();
}

Vector3 SnowGroundElement::GetPositionFinishBot(AgentType agentBotType) const {
  switch (agentBotType) {
    case AgentType::BlueBot:
      return MarkPosition(transformFinishBotBlue, "transformFinishBotBlue");
    case AgentType::YellowBot:
      return MarkPosition(transformFinishBotYellow, "transformFinishBotYellow");
    case AgentType::GreenBot:
      return MarkPosition(transformFinishBotGreen, "transformFinishBotGreen");
    // A bot type added to AgentType lands here without any error and is sent to the gate until it
    // gets its own case.
    default:
      return MarkPosition(gateWinGameTransform, "gateWinGameTransform");
  }
}

Vector3 SnowGroundElement::GetRandomPositionOnGround(float altitudeValueCharacter) const {
  // Index 2 is the highest one read, so a size above 2 covers both lookups; a list of two entries
  // yields null for both.
  const Transform* c0 = listCornerOfGround.size() > 2 ? listCornerOfGround[0].Get() : nullptr;
  const Transform* c2 = listCornerOfGround.size() > 2 ? listCornerOfGround[2].Get() : nullptr;
  if (!c0 || !c2) {
    Log::Error("Ground '{}' needs corners 0 and 2 in listCornerOfGround; its own position is used",
               GetGameObject()->Name());
    Vector3 p = GetTransform()->Position();
    return Vector3(p.x, altitudeValueCharacter, p.z);
  }
  // The corners may be opposite in any order: (4, 9) and (-4, 1) in x and z give x from -4 to 4
  // and z from 1 to 9. Their heights are ignored.
  const Vector3 a = c0->Position(), b = c2->Position();
  // Random::Range takes its ends in either order; the x draw comes first.
  const float x = Random::Range(std::min(a.x, b.x), std::max(a.x, b.x));
  const float z = Random::Range(std::min(a.z, b.z), std::max(a.z, b.z));
  return Vector3(x, altitudeValueCharacter, z);
}

void SnowGroundElement::StartEffectWinGameParticleSystem() {
  if (isStartedEffectWinGameParticleSystem) return;
  // Set before anything plays, so a call that found no sound controller still uses up the one
  // start.
  isStartedEffectWinGameParticleSystem = true;
  if (SoundController* sound = SoundController::GetInstance()) {
    sound->PlaySFX("Firework_1", false);
    sound->PlaySFX("Firework_2", false);
  }
  for (const Ref<ParticleSystem>& fx : effectWinGameParticleSystems)
    if (ParticleSystem* p = fx.Get()) p->Play();
}

// The mesh's game object stays active; only its drawing stops.
void SnowGroundElement::HideMeshFinishLine() {
  if (MeshRenderer* r = meshFinishLine.Get()) r->SetEnabled(false);
}
