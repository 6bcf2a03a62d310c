// Image: a sprite (or a plain colour) filling its rectangle, optionally cut by a fill
// amount horizontally, vertically or radially, or sliced: the sprite's border (see
// Sprite) keeps its corners at their size in canvas units (one texel each, divided by
// pixelsPerUnitMultiplier) while the edges and the centre stretch. Borders wider than the
// rectangle shrink in proportion. A sprite without a border draws as a simple image.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  FL_OBJECT(Image)
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* s) { sprite_ = s; }
  void Populate(UIGeometry& out, const Placement& placement) override;

 private:
  Ref<Sprite> sprite_;
};

}  // namespace engine

FL_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Filled");
FL_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360");
