// Textures: the base of images the GPU samples. Texture2D holds its pixels on the CPU
// (RGBA8, bottom row first); the device uploads them when they are first drawn and again
// after Apply. A texture read from an image file and left unchanged can read its pixels
// again, so it keeps them only until they are uploaded, and a run that draws no pixels
// (headless) keeps none: whoever asks for them gets them read from the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture : public Object {
 public:
  ~Texture() override;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  // The id under which the device keeps this texture's GPU object.
  uint32_t GpuHandle() const { return handle_; }
  // Bumped whenever the content changes, so the device knows to upload again.
  uint64_t Version() const { return version_; }

 protected:
  Texture();
  void Touch() { ++version_; }

 private:
  uint32_t handle_;
  uint64_t version_ = 1;
};

class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, Color fill = Color::Clear());
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void SetPixels32(std::vector<uint8_t> rgba);
  // Marks the pixels changed; the device uploads them before the next draw.
  void Apply() { Touch(); }
  const std::vector<uint8_t>& Pixels() const;
  // Whether the pixels are held in memory now.
  bool PixelsInMemory() const { return !pixels_.empty(); }
  // Lets the pixels go when the image file they came from can give them again (the
  // device calls it once they are uploaded); pixels made or changed in code stay.
  void ReleasePixels() const;
  // A texture of the same size and pixels (read from the same file when they are).
  std::unique_ptr<Texture2D> Copy() const;

  // Reads a PNG (or JPEG, BMP, TGA) file; null with `error` set when it cannot. In a run
  // that draws no pixels only the size is read, unless `wholeFile` asks for every pixel
  // to be decoded (to find a file broken past its header).
  static std::unique_ptr<Texture2D> FromFile(const std::string& file, std::string& error, bool wholeFile = false);
  // A 1x1 opaque white texture shared by everything drawn without a texture.
  static Texture2D* White();

 private:
  Texture2D(int width, int height, std::string file);
  // Reads the pixels of a file-backed texture back if they were let go.
  void EnsurePixels() const;
  // From now on the pixels are the texture's own, not the file's.
  void Own();

  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  std::string file_;  // the image file the pixels are, while they are unchanged
};

}  // namespace engine
