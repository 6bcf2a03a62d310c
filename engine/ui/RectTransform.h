// RectTransform: the rectangle of a UI element inside its parent's rectangle, given by
// anchors (fractions of the parent), a pivot (fraction of itself), a size delta and
// the anchored position. The anchored position is the object's Transform local
// position (x, y), so "position" in a scene, and anything that moves the transform,
// moves the element; the Transform's scale and z rotation apply about the pivot.
//
// Canvas space: screen-space canvases lay out in reference units and map them to
// pixels from the bottom-left corner; world-space canvases map them through their
// object's transform.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class Canvas;

// Where an element sits: its rectangle in its own frame (origin at its pivot) and the
// matrix from that frame to canvas space (pixels, or world units for world canvases).
struct Placement {
  Matrix4x4 toCanvas{1.0f};
  Rect rect;
  bool valid = false;  // false when the element is not under a canvas
  // Whether a point of canvas space (z ignored) lies inside; false for zero scale.
  bool Contains(Vector2 canvasPoint) const;
  Vector3 ToCanvas(Vector2 local) const { return Vector3(toCanvas * Vector4(local, 0.0f, 1.0f)); }
};

class RectTransform final : public Component {
  FL_OBJECT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Edges relative to the anchors, as a mainstream engine defines them.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Anchors 0..1 with zero offsets: fills the parent.
  void Stretch();

  // Computes the placement by walking up to the canvas.
  Placement ComputePlacement() const;
  // The placement of a child given its parent's.
  static Placement Child(const Placement& parent, const RectTransform& child);
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The pivot in canvas space (screen pixels for screen-space canvases).
  Vector3 WorldPosition() const;
  // The rectangle's centre on the screen, in pixels from the bottom-left corner.
  Vector2 ScreenCenter() const;
  // The topmost canvas above (or on) this object.
  Canvas* RootCanvas() const;
};

}  // namespace engine
