/*
 * Turns a sprite's texel rectangle into texture coordinates and reads the optional border file
 * beside an image. The coordinates are worked out from the texture on each call, so nothing is
 * cached here. The border reader is static and touches no sprite, so its caller passes the result
 * on.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

namespace engine {

Sprite::Sprite(Texture* texture, Rect rect, Vector2 pivot) : texture_(texture), rect_(rect), pivot_(pivot) {}

Vector2 Sprite::UvMin() const {
  // Without a texture the two corners are (0,0) and (1,1), the full range. Otherwise x 32 on a 128
  // texel wide texture gives 0.25.
  Texture* t = texture_.Get();
  if (!t) return {0, 0};
  return {rect_.x / float(t->Width()), rect_.y / float(t->Height())};
}

Vector2 Sprite::UvMax() const {
  Texture* t = texture_.Get();
  if (!t) return {1, 1};
  return {(rect_.x + rect_.width) / float(t->Width()), (rect_.y + rect_.height) / float(t->Height())};
}

bool Sprite::ReadBorderFile(const std::filesystem::path& image, int width, int height, Vector4& border,
                            std::string& error) {
  std::filesystem::path file = image;
  file.replace_extension(".sprite.json");
  std::error_code ec;
  // A missing file is success and leaves the border untouched.
  if (!std::filesystem::exists(file, ec)) return true;
  std::optional<std::string> text = ReadTextFile(file);
  // Parsing without exceptions yields a discarded value on bad JSON, which fails the object test
  // below like an unreadable file.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const nlohmann::json* b = j.is_object() && j.contains("border") ? &j["border"] : nullptr;
  if (!b || !b->is_array() || b->size() != 4) {
    error = file.string() + ": \"border\" must be [left, bottom, right, top] in texels";
    return false;
  }
  Vector4 v;
  for (int i = 0; i < 4; ++i) {
    if (!(*b)[i].is_number() || (*b)[i].get<double>() < 0 || (*b)[i].get<double>() > 1e6) {
      error = file.string() + ": border sizes are numbers of texels, not " + (*b)[i].dump();
      return false;
    }
    v[i] = (*b)[i].get<float>();
  }
  // Opposite sides are summed: 20 + 20 fails on a 32 texel wide image, while 16 + 16 just fits.
  if (v.x + v.z > float(width) || v.y + v.w > float(height)) {
    error = file.string() + ": the border is wider than the " + std::to_string(width) + " x " + std::to_string(height) +
            " image";
    return false;
  }
  border = v;
  return true;
}

}  // namespace engine
