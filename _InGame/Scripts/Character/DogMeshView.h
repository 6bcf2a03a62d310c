// Put by a dog on each object of its model that carries a renderer. The engine tells a
// change of view only to the components on the renderer's own object, and a dog's
// meshes are its animated children, not the dog's object: this passes the change on, so
// that the dog can tell when its rendering as a whole comes into view or leaves every
// camera's view.
#pragma once

#include "engine/core/Behaviour.h"

class DogNavigation;

class DogMeshView : public engine::Behaviour {
  FL_OBJECT(DogMeshView)
 public:
  engine::Ref<DogNavigation> dog;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
