#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/ImageIO.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture() : handle_(NewGpuHandle()) {}

Texture::~Texture() {
  if (RenderDevice* d = RenderDevice::Current()) d->Forget(handle_);
}

static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * height_ * 4) {
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + long(i));
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture2D::SetPixels32(std::vector<uint8_t> rgba) {
  if (rgba.size() == pixels_.size()) pixels_ = std::move(rgba);
}

std::unique_ptr<Texture2D> Texture2D::FromFile(const std::string& file, std::string& error) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!ImageIO::Load(file, w, h, rgba, error)) return nullptr;
  // Files store the top row first; textures keep the bottom row first, as GL samples.
  ImageIO::FlipRows(w, h, rgba);
  auto t = std::make_unique<Texture2D>(w, h);
  t->SetPixels32(std::move(rgba));
  return t;
}

Texture2D* Texture2D::White() {
  static Texture2D* white = [] {
    auto* t = new Texture2D(1, 1, Color::White());
    t->SetName("White");
    return t;
  }();
  return white;
}

}  // namespace engine
