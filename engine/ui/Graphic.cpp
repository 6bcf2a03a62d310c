/*
 * Registers Graphic and its reflected fields; the tint is runtime state and is not among them.
 */
#include "engine/ui/Graphic.h"

namespace engine {

FL_REGISTER(Graphic, Behaviour);
void Graphic::Reflect(FieldBuilder<Graphic>& f) {
  f.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material_);
}

}  // namespace engine
