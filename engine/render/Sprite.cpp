#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(Texture* texture, Rect rect, Vector2 pivot) : texture_(texture), rect_(rect), pivot_(pivot) {}

Vector2 Sprite::UvMin() const {
  Texture* t = texture_.Get();
  if (!t) return {0, 0};
  return {rect_.x / float(t->Width()), rect_.y / float(t->Height())};
}

Vector2 Sprite::UvMax() const {
  Texture* t = texture_.Get();
  if (!t) return {1, 1};
  return {(rect_.x + rect_.width) / float(t->Width()), (rect_.y + rect_.height) / float(t->Height())};
}

}  // namespace engine
