// StaticBatch: scenery that never moves, drawn as few meshes. When it starts it merges
// the meshes of every enabled MeshRenderer below it into one mesh per material (in its
// own object's frame), puts each on a new child "Batch <material>", and switches the
// source renderers off; children that held nothing but merged meshes are destroyed. A
// forest of trees then costs a handful of draws and objects instead of hundreds, in a
// window and headless. Moving a merged child afterwards moves nothing on screen.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class StaticBatch final : public Behaviour {
  FL_OBJECT(StaticBatch)
 public:
  // Merges what is below now (but not its own merged meshes); also run before its first
  // frame. Returns the number of renderers merged.
  int Combine();

 protected:
  void Start() override;

 private:
  std::vector<Ref<GameObject>> made_;  // the merged children, never merged again
};

}  // namespace engine
