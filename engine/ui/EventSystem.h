// Pointer events of the UI. Components that take part implement these small
// interfaces; the UI module finds the handler on the element hit (or its nearest
// ancestor that has one) and calls it. A press becomes a click when the pointer is
// released over the same handler and no other element took the drag.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};  // pixels from the bottom-left corner
  Vector2 delta{0.0f};     // since the last event of this pointer
  Vector2 pressPosition{0.0f};
  Ref<GameObject> hit;           // what lies under the pointer at this event
  Ref<GameObject> pointerPress;  // the handler the press went to
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};
// Elements that keep the keyboard focus once pressed (input fields).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// The nearest handler of type H on `go` or its ancestors, on an active, enabled
// behaviour; null when there is none.
template <class H>
H* FindHandler(GameObject* go, GameObject** owner = nullptr) {
  for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->GetGameObject()->Components()) {
      auto* h = dynamic_cast<H*>(c.get());
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (h && c->IsAlive() && (!b || b->IsActiveAndEnabled())) {
        if (owner) *owner = t->GetGameObject();
        return h;
      }
    }
  return nullptr;
}

}  // namespace engine
