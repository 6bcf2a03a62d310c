// Renderer: the base of components that draw something at their object's place. It
// keeps the shared material (or its own copy), the world bounds and the visibility
// that the cameras compute every frame; on a change the behaviours of its object get
// OnBecameVisible / OnBecameInvisible, in headless runs too.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;

class Renderer : public Component {
  FL_OBJECT(Renderer)
 public:
  ~Renderer() override;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }
  // When set the renderer draws nothing and counts as invisible, but stays enabled.
  bool forceRenderingOff = false;
  // Higher draws later among transparent renderers at the same distance.
  int sortingOrder = 0;

  // Seen by at least one camera in the last rendered frame.
  bool IsVisible() const { return visible_; }
  // World-space box around what this renderer draws. Kept until the object's transform
  // or the local box changes, so that scenery that stands still costs no matrix work.
  const Bounds& GetBounds() const;
  virtual Bounds LocalBounds() const { return {}; }
  // The same number means LocalBounds still gives the same box; it may change without
  // the box changing. Lets GetBounds skip reading the box of scenery that stands still.
  virtual uint64_t LocalBoundsKey() const { return 0; }

  Material* GetSharedMaterial() const { return material_.Get(); }
  void SetSharedMaterial(Material* m) { material_ = m; }
  // This renderer's own copy of its material, made from the shared one on first use.
  Material* GetMaterial();
  // Uses `m` from now on (no copy is made).
  void SetMaterial(Material* m) { material_ = m; }

  // Draws with the given camera matrices; the module calls it for visible renderers.
  virtual void Draw(RenderDevice& device, const Matrix4x4& viewProjection, const SceneLighting& lighting) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderModule;
  bool enabled_ = true;
  bool visible_ = false;
  int listIndex_ = -1;
  // GetBounds' cache: the world box, the local box it came from and the transform's pose
  // stamp when it was made.
  mutable Bounds worldBounds_;
  mutable Bounds boundsFrom_;
  mutable uint64_t boundsStamp_ = UINT64_MAX;
  mutable uint64_t boundsKey_ = UINT64_MAX;
  mutable uint64_t boundsVersion_ = 0;            // goes up each time the world box is made anew
  mutable const Transform* transform_ = nullptr;  // the object's, looked up once
  // The object's layer as the visibility pass last read it, and the layer change count
  // then: while no object anywhere changed layer, it is not read again.
  int layer_ = 0;
  uint64_t layerSeen_ = UINT64_MAX;
  // The visibility pass's cache: whether the box was inside some camera's view (by
  // culling mask and frustum), found for the views of generation `cullViews_`, the box
  // of `cullBounds_` and the layer `cullLayer_`.
  bool inView_ = false;
  int cullLayer_ = 0;
  uint64_t cullViews_ = 0;
  uint64_t cullBounds_ = 0;
  Ref<Material> material_;
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
