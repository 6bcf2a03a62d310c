/*
 * Raises onClick on a pointer click, provided the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

FL_REGISTER(Button, Selectable);
void Button::Reflect(FieldBuilder<Button>& f) { f.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
