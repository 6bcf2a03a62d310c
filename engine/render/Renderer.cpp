/*
 * Caches a renderer's world box, makes its private material copy on demand, and enters or leaves
 * the render module's list as the component is enabled or disabled. GetBounds raises
 * boundsVersion_ whenever it rebuilds the box, which lets cached visibility be matched to a box.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderModule.h"

namespace engine {

FL_REGISTER(Renderer, Component);
void Renderer::Reflect(FieldBuilder<Renderer>& f) {
  f.Field("enabled", &Renderer::enabled_)
      .Field("forceRenderingOff", &Renderer::forceRenderingOff)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("material", &Renderer::material_);
}

Renderer::~Renderer() = default;

void Renderer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Runtime* rt = Runtime::Current(); rt && IsAlive()) rt->RefreshComponent(this);
}

const Bounds& Renderer::GetBounds() const {
  if (!transform_) transform_ = GetTransform();
  const Transform* t = transform_;
  // A stamp taken after the pose was read stays the same until the pose moves.
  const uint64_t key = LocalBoundsKey();
  if (t->PoseStamp() == boundsStamp_ && key == boundsKey_) return worldBounds_;
  boundsKey_ = key;
  const Bounds local = LocalBounds();
  // The key may change while the box does not. The new key is stored already, so the cached box is
  // returned and boundsVersion_ stays put.
  if (t->PoseStamp() == boundsStamp_ && local == boundsFrom_) return worldBounds_;
  worldBounds_ = local.Transformed(t->LocalToWorldMatrix());
  boundsFrom_ = local;
  boundsStamp_ = t->PoseStamp();
  ++boundsVersion_;
  return worldBounds_;
}

Material* Renderer::GetMaterial() {
  Material* shared = material_.Get();
  if (instance_ && shared == instance_.get()) return shared;
  // Reached on first use, and again after another material was set: that one is copied and the
  // previous copy is destroyed, so pointers to it end here.
  instance_ = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>(Shader::Find("Lit"));
  instance_->SetName((shared ? shared->Name() : std::string("Default")) + " (Instance)");
  material_ = instance_.get();
  return instance_.get();
}

void Renderer::OnEnable() {
  if (RenderModule* m = RenderModule::Current()) m->AddRenderer(this);
}

void Renderer::OnDisable() {
  if (RenderModule* m = RenderModule::Current()) m->RemoveRenderer(this);
}

}  // namespace engine
