/*
 * Appends quads and triangles to one flat vertex list, growing the last batch while texture and
 * material stay the same.
 */
#include "engine/ui/UIGeometry.h"

namespace engine {

void UIGeometry::Use(const Texture* tex, const Material* mat) {
  // Compares with the last batch alone: textures A, B, A give three batches, which keeps the draw
  // order.
  if (!batches.empty() && batches.back().texture == tex && batches.back().material == mat) return;
  batches.push_back({tex, mat, vertices.size(), 0});
}

void UIGeometry::AddQuad(const Vector3 (&p)[4], const Vector2 (&uv)[4], const Color& c, const Texture* tex,
                         const Material* mat) {
  Use(tex, mat);
  for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back({p[k], uv[k], c});
  batches.back().count += 6;
}

void UIGeometry::AddTriangle(const Vector3 (&p)[3], const Vector2 (&uv)[3], const Color& c, const Texture* tex,
                             const Material* mat) {
  Use(tex, mat);
  for (int k = 0; k < 3; ++k) vertices.push_back({p[k], uv[k], c});
  batches.back().count += 3;
}

}  // namespace engine
