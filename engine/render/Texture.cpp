/*
 * Keeps RGBA bytes in memory for textures and drops or rereads them when an image file can supply
 * them. Two members carry the state: an empty pixel vector means the bytes were let go, and a
 * non-empty file name means they can be read again. Readers go through EnsurePixels first, and
 * edits cut the tie to the file.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture() : handle_(NewGpuHandle()) {}

Texture::~Texture() {
  if (RenderDevice* d = RenderDevice::Current()) d->Forget(handle_);
}

// Rounds to the nearest byte after clamping, so 0.5 becomes 127.5 and then 128, and 1.7 becomes
// 255.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Sizes below 1 are raised to 1, so the vector is never empty here and can't be mistaken for
// released pixels.
Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * height_ * 4) {
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + long(i));
}

Texture2D::Texture2D(int width, int height, std::string file)
    : width_(width), height_(height), file_(std::move(file)) {}

void Texture2D::EnsurePixels() const {
  if (!pixels_.empty()) return;
  const size_t size = size_t(width_) * height_ * 4;
  int w = 0, h = 0;
  std::string error;
  if (file_.empty())
    error = "its pixels are gone";
  else if (ImageIO::Load(file_, w, h, pixels_, error) && (w != width_ || h != height_))
    error = "the file changed since it was loaded";
  // The byte count is checked too, since GetPixel and SetPixel index by the stored width and
  // height.
  if (error.empty() && pixels_.size() == size) {
    ImageIO::FlipRows(w, h, pixels_);
    return;
  }
  // Something removed or rewrote the file under the running game; it goes on without it.
  Log::Error("texture \"{}\": {}; it shows transparent", file_, error);
  // Filling to full size keeps indexing valid, and as the vector is no longer empty the read isn't
  // tried again until the pixels are released.
  pixels_.assign(size, 0);
}

const std::vector<uint8_t>& Texture2D::Pixels() const {
  EnsurePixels();
  return pixels_;
}

void Texture2D::ReleasePixels() const {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  if (!file_.empty()) std::vector<uint8_t>().swap(pixels_);
}

void Texture2D::Own() {
  // The read must come before the name is cleared, or released pixels could no longer be found.
  EnsurePixels();
  file_.clear();
}

std::unique_ptr<Texture2D> Texture2D::Copy() const {
  std::unique_ptr<Texture2D> t(new Texture2D(width_, height_, file_));
  // Released pixels aren't read just to be copied; the copy gets the file name and reads them on
  // demand.
  if (file_.empty() || !pixels_.empty()) t->pixels_ = pixels_;
  return t;
}

Color Texture2D::GetPixel(int x, int y) const {
  EnsurePixels();
  // Outside positions read the nearest edge texel, so x = -3 reads column 0; SetPixel ignores them
  // instead.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Without this a later ReleasePixels would drop the edit. The version stays the same until Apply
  // is called.
  Own();
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture2D::SetPixels32(std::vector<uint8_t> rgba) {
  // A buffer of the wrong length is ignored silently; a 4 x 4 texture takes exactly 64 bytes.
  if (rgba.size() != size_t(width_) * height_ * 4) return;
  pixels_ = std::move(rgba);
  file_.clear();
}

std::unique_ptr<Texture2D> Texture2D::FromFile(const std::string& file, std::string& error, bool wholeFile) {
  int w = 0, h = 0;
  // Nothing reads the pixels in a run that draws none; whoever asks gets them read then.
  if (RenderDevice* d = RenderDevice::Current(); d && !d->DrawsPixels() && !wholeFile) {
    if (!ImageIO::ReadSize(file, w, h, error)) return nullptr;
    return std::unique_ptr<Texture2D>(new Texture2D(w, h, file));
  }
  std::vector<uint8_t> rgba;
  if (!ImageIO::Load(file, w, h, rgba, error)) return nullptr;
  // Files store the top row first; textures keep the bottom row first, as GL samples.
  ImageIO::FlipRows(w, h, rgba);
  std::unique_ptr<Texture2D> t(new Texture2D(w, h, file));
  t->pixels_ = std::move(rgba);
  // Here the decoding served only to prove the file readable, so the pixels go again at once.
  if (RenderDevice* d = RenderDevice::Current(); d && !d->DrawsPixels()) t->ReleasePixels();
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
