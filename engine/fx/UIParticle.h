// UIParticle: draws the particle system on its object inside a UI canvas, as one more
// element of the canvas tree, so the particles sit in the canvas's draw order (over the
// elements before them, under the ones after) and in its sorting order among canvases,
// instead of being drawn in the 3D scene. The object needs a RectTransform under a
// canvas; the system simulates in local space, in canvas units (one unit is one pixel
// of the canvas's reference resolution).
//
// Particles are placed through the element's whole pose, so its rotation turns the
// emission (a pitch of 90 makes the shapes' +Z fall down the screen), and drawn as
// quads flat on the canvas, sized in canvas units and turned by their own rotation.
// It never catches clicks.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

class UIParticle : public Graphic {
  FL_OBJECT(UIParticle)
 public:
  UIParticle();
  void Populate(UIGeometry& out, const Placement& placement) override;
};

}  // namespace engine
