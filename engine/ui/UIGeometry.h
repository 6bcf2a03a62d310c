// The triangles of one canvas for one frame, in canvas space, in draw order, split
// into batches that share a texture and a material.
#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Material;
class Texture;

struct UIBatch {
  const Texture* texture = nullptr;
  const Material* material = nullptr;
  size_t first = 0, count = 0;  // vertices
};

class UIGeometry {
 public:
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Vector3 (&p)[4], const Vector2 (&uv)[4], const Color& c, const Texture* tex, const Material* mat);
  void AddTriangle(const Vector3 (&p)[3], const Vector2 (&uv)[3], const Color& c, const Texture* tex,
                   const Material* mat);
  void Clear() {
    vertices.clear();
    batches.clear();
  }
  std::vector<ImmVertex> vertices;
  std::vector<UIBatch> batches;

 private:
  void Use(const Texture* tex, const Material* mat);
};

}  // namespace engine
