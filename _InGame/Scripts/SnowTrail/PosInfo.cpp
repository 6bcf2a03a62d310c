/*
 * Turns a stamp's world offset and melt clock into four texture-space corners, recomputed on
 * laying and on every melt step.
 */
#include "_InGame/Scripts/SnowTrail/PosInfo.h"

using engine::Vector2;
using engine::Vector3;

void PosInfo::genVertices(Vector2 scale, float fixScale) {
  localScale = Vector3(scale.x * fixScale, scale.y * fixScale, 0.0f);
  timeScale = Vector3(scale.x, scale.y, 0.0f);
  // With scale.x 0.05, an offset of 4 lands at 0.5 - 0.2 = 0.3.
  baseScale = Vector3(0.5f - scale.x * pos.x, 0.5f - scale.y * pos.z, 0.0f);
  updateVertices();
}

void PosInfo::updateTime(float deltaTime, float duration) {
  time += step * deltaTime;
  // Halfway through, k is 0.5 * 0.6 + 0.4 = 0.7.
  const float k = (1.0f - time / duration) * 0.6f + 0.4f;
  timeScale = localScale * k;
  updateVertices();
}

void PosInfo::updateVertices() {
  const Vector3& b = baseScale;
  const Vector3& t = timeScale;
  verts[0] = Vector3(b.x + t.x, b.y + t.y, b.z);
  verts[1] = Vector3(b.x - t.x, b.y + t.y, b.z);
  verts[2] = Vector3(b.x - t.x, b.y - t.y, b.z);
  verts[3] = Vector3(b.x + t.x, b.y - t.y, b.z);
}
