// BlobShadow: a soft dark disc on the ground under its object, the cheap shadow of
// casual games. Every frame it looks straight down for the highest renderer on its
// ground layers whose box lies under the object (within maxDistance below it), and lays
// the disc on that top. The disc shrinks and fades as the object rises, and grows with
// the object's scale (a growing snowball casts a growing shadow). Nothing is drawn when
// no ground is below, and a run that draws no pixels (headless) skips the search.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"

namespace engine {

class Material;

class BlobShadow final : public Behaviour {
  FL_OBJECT(BlobShadow)
 public:
  ~BlobShadow() override;

  float radius = 0.5f;                      // at the ground, times the object's world scale across x and z
  Color color{0.10f, 0.16f, 0.30f, 0.35f};  // alpha is the darkness right under it
  float fadeHeight = 6.0f;                  // height above the ground where it is gone
  float maxDistance = 30.0f;                // how far below the object it looks
  LayerMask groundLayers = LayerMask::Everything();

  struct Placement {
    Vector3 centre{0.0f};  // on the ground, lifted a little against z-fighting
    float radius = 0.0f;
    float alpha = 0.0f;
  };
  // Where the disc lies now; false when no ground is below (or the object is too high).
  bool FindPlacement(Placement& out) const;

 protected:
  void LateUpdate() override;

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace engine
