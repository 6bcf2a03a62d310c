// A sprite: a rectangle of a texture (in texels) with a pivot, as UI images and
// billboards draw it. Sprites load from image files under assets/ ("sprites/Coin.png").
// A sprite meant to be drawn sliced (nine parts, corners kept at their size) has its
// border beside the image: "sprites/UI/Panel.png" reads "sprites/UI/Panel.sprite.json",
// {"border": [left, bottom, right, top]} in texels.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class Sprite final : public Object {
 public:
  Sprite(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f});
  Texture* GetTexture() const { return texture_.Get(); }
  const Rect& TextureRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  // Texture coordinates of the rectangle's corners.
  Vector2 UvMin() const;
  Vector2 UvMax() const;
  // Left, bottom, right and top border in texels; zero when the sprite is not sliced.
  const Vector4& Border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = border; }

  // Reads the border file beside `image`, if there is one. False with `error` set when
  // it is malformed (negative sizes, or borders wider than the image); `border` is then
  // left as it was.
  static bool ReadBorderFile(const std::filesystem::path& image, int width, int height, Vector4& border,
                             std::string& error);

 private:
  Ref<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  Vector4 border_{0.0f};
};

}  // namespace engine
