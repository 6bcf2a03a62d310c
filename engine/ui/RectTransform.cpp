/*
 * Turns anchors, pivot, size delta and the Transform's local position into a Placement that hit
 * tests, corner queries and screen positions are read from. ComputePlacement climbs the parents to
 * the topmost canvas, then applies Child once per level on the way back down. Nothing is cached,
 * so a change to a parent shows in the next call. The offset accessors are another view of
 * sizeDelta and the anchored position and store nothing themselves.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

FL_REGISTER(RectTransform, Component);
void RectTransform::Reflect(FieldBuilder<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

bool Placement::Contains(Vector2 p) const {
  if (!valid) return false;
  // A zero scale anywhere up the tree leaves nothing to hit.
  float det = toCanvas[0][0] * toCanvas[1][1] - toCanvas[0][1] * toCanvas[1][0];
  // The inverse below needs a non-zero determinant. Scale (0, 1) gives 0, and a uniform scale of
  // 0.00001 gives 1e-10, so both count as a miss.
  if (std::fabs(det) < 1e-9f) return false;
  Vector4 local = glm::inverse(toCanvas) * Vector4(p, 0.0f, 1.0f);
  return rect.Contains({local.x, local.y});
}

Vector2 RectTransform::AnchoredPosition() const { return Vector2(GetTransform()->LocalPosition()); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // The z is read back first so that moving the element in its plane keeps its depth.
  Vector3 lp = GetTransform()->LocalPosition();
  GetTransform()->SetLocalPosition({p.x, p.y, lp.z});
}

// With x position 10, width delta 100 and pivot 0.5, the offsets are 10 - 50 = -40 and 10 + 50 =
// 60.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot); }

// Moves the lower-left edges and keeps the upper-right ones. Raising the x offset from -40 to -20
// at pivot 0.5 takes the size from 100 to 80 and the position from 10 to 20, so the right offset
// stays 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  // Must be taken before sizeDelta changes, since OffsetMin is computed from it.
  Vector2 change = v - OffsetMin();
  sizeDelta -= change;
  SetAnchoredPosition(AnchoredPosition() + change * (Vector2(1.0f) - pivot));
}

// The mirror case: growth is added to the size, and the position moves by the pivot's share of it,
// so OffsetMin stays put. At pivot 0 the position doesn't move.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 change = v - OffsetMax();
  sizeDelta += change;
  SetAnchoredPosition(AnchoredPosition() + change * pivot);
}

// Pivot, rotation, scale and local z are left as they are, so a rotated or scaled element covers
// its parent only before those apply.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

Placement RectTransform::Child(const Placement& parent, const RectTransform& rt) {
  Placement out;
  out.valid = parent.valid;
  const Rect& p = parent.rect;
  Vector2 aMin = p.Min() + rt.anchorMin * Vector2(p.width, p.height);
  Vector2 aMax = p.Min() + rt.anchorMax * Vector2(p.width, p.height);
  // sizeDelta adds to the span between the anchors. With equal anchors the span is 0 and sizeDelta
  // is the whole size; with anchors 0 and 1, a delta of -20 leaves the element 20 smaller than its
  // parent.
  Vector2 size = (aMax - aMin) + rt.sizeDelta;
  Vector2 pivotPos = aMin + (aMax - aMin) * rt.pivot + rt.AnchoredPosition();
  const Transform* t = rt.GetTransform();
  // Scale applies first, then rotation, then the move to the pivot. Another order would turn or
  // scale the element about the parent's origin.
  out.toCanvas = parent.toCanvas * glm::translate(Matrix4x4(1.0f), Vector3(pivotPos, t->LocalPosition().z)) *
                 glm::mat4_cast(t->LocalRotation()) * glm::scale(Matrix4x4(1.0f), t->LocalScale());
  out.rect = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
  return out;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* root = nullptr;
  // The walk doesn't stop at the first canvas: each one found higher up replaces the last, so a
  // nested canvas gives way to the outermost.
  for (Transform* t = GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

Placement RectTransform::ComputePlacement() const {
  std::vector<GameObject*> chain;  // this object first, up to the topmost canvas
  size_t top = SIZE_MAX;
  for (Transform* t = GetTransform(); t; t = t->Parent()) {
    chain.push_back(t->GetGameObject());
    if (t->GetGameObject()->GetComponent<Canvas>()) top = chain.size() - 1;
  }
  if (top == SIZE_MAX) return {};
  Placement p = chain[top]->GetComponent<Canvas>()->RootPlacement();
  // Runs from just below the canvas down to this object. For a chain of element, panel, canvas,
  // top is 2 and the panel is placed before the element. When this object is itself the topmost
  // canvas, the loop is empty and its root placement is returned.
  for (size_t i = top; i-- > 0;) {
    const RectTransform* rt = chain[i]->GetComponent<RectTransform>();
    // One object without a RectTransform between here and the canvas breaks the chain, so the
    // whole placement is invalid.
    if (!rt) return {};
    p = Child(p, *rt);
  }
  return p;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Placement p = ComputePlacement();
  const Rect& r = p.rect;
  return {p.ToCanvas({r.x, r.y}), p.ToCanvas({r.x, r.y + r.height}), p.ToCanvas({r.x + r.width, r.y + r.height}),
          p.ToCanvas({r.x + r.width, r.y})};
}

// The pivot is the origin of the element's own frame. Without a canvas the matrix is the identity
// and the result is the zero vector.
Vector3 RectTransform::WorldPosition() const { return ComputePlacement().ToCanvas({0, 0}); }

Vector2 RectTransform::ScreenCenter() const {
  Placement p = ComputePlacement();
  Vector3 c = p.ToCanvas(p.rect.Center());
  Canvas* canvas = RootCanvas();
  // A world canvas yields world units, so the centre still has to go through the main camera. With
  // no main camera, the world x and y are returned unprojected.
  if (canvas && !canvas->IsScreenSpace()) {
    Camera* cam = Camera::Main();
    return cam ? Vector2(cam->WorldToScreenPoint(c)) : Vector2(c);
  }
  return Vector2(c);
}

}  // namespace engine
