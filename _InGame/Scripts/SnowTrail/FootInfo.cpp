/*
 * Lays and melts the stamps of one trail source. MeasureAgainst belongs before the first
 * updateStep, because stamps take their size and place from boundScale when they are laid. Each
 * updateStep then counts recordTime down, may add one stamp, ages the whole list and drops what
 * has expired.
 */
#include "_InGame/Scripts/SnowTrail/FootInfo.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

using namespace engine;

void FootInfo::Reflect(FieldBuilder<FootInfo>& f) {
  f.Field("targetObject", &FootInfo::targetObject)
      .Field("snowShape", &FootInfo::snowShape)
      .Field("attachObject", &FootInfo::attachObject)
      .Field("attachOffsetY", &FootInfo::attachOffsetY)
      .Field("snowInterval", &FootInfo::snowInterval)
      .Field("snowMeltTime", &FootInfo::snowMeltTime)
      .Field("pathScale", &FootInfo::pathScale)
      .Field("fixAngle", &FootInfo::fixAngle)
      .Field("boundScale", &FootInfo::boundScale);
}

void FootInfo::updateStep(float deltaTime, Vector3 floorPos, Vector3 /*rotation*/) {
  GameObject* target = targetObject.Get();
  if (!target) return;
  const Vector3 p = target->GetTransform()->Position();

  // Caps the wait when snowInterval has been shortened: 5 left with a new interval of 0.5 becomes
  // 0.5. recordTime starts at 0, so the first step with an open gate lays a stamp.
  if (recordTime > snowInterval) recordTime = snowInterval;
  recordTime -= deltaTime;
  const GameObject* gate = attachObject.Get();
  const bool gateOpen = !gate || gate->GetTransform()->Position().y < attachOffsetY;
  if (recordTime <= 0 && gateOpen) {
    PosInfo& stamp = posList.emplace_back();
    // genVertices reads pos, so it is set first.
    stamp.pos = p - floorPos;
    stamp.time = 0;
    stamp.step = Random::Range(0.4f, 2.0f);
    stamp.genVertices(boundScale, pathScale);
    prevPosition = p - floorPos;
    recordTime = snowInterval;
  }

  for (PosInfo& stamp : posList) stamp.updateTime(deltaTime, snowMeltTime);
  // Stamps melt in the order they were laid at different speeds, so expired ones may
  // sit anywhere in the list.
  std::erase_if(posList, [this](const PosInfo& s) { return s.time > snowMeltTime; });
}

void FootInfo::MeasureAgainst(Vector2 surfaceSize) {
  const GameObject* target = targetObject.Get();
  if (!target) return;
  Vector2 size(1.0f, 1.0f);
  if (const Renderer* r = target->GetComponent<Renderer>()) {
    const Vector3 s = r->GetBounds().Size();
    size = Vector2(s.x, s.z);
  }
  // A 1 x 1 source on a 20 x 40 surface gives 0.05 x 0.025.
  boundScale = Vector2(size.x / surfaceSize.x, size.y / surfaceSize.y);
}
