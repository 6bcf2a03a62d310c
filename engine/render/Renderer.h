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
  // World-space box around what this renderer draws.
  Bounds GetBounds() const;
  virtual Bounds LocalBounds() const { return {}; }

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
  Ref<Material> material_;
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
