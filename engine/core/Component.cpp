/*
 * Both lookups go through the owning GameObject and give null or false while the component has
 * none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

FL_REGISTER(Component, Object);
void Component::Reflect(FieldBuilder<Component>&) {}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

}  // namespace engine
