// Button: raises onClick when pressed and released over it while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  FL_OBJECT(Button)
 public:
  UIEvent<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
