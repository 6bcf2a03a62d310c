/*
 * Wraps stb for RGBA8 images held in vectors, copying decoded pixels out of stb's memory and
 * reporting failures through the return value.
 */
#include "engine/render/ImageIO.h"

#include <algorithm>

// The one place the stb image implementations are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool ImageIO::Load(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count, which
  // is not used.
  stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = "cannot read image " + file + ": " + stbi_failure_reason();
    return false;
  }
  // size_t comes first so the product is not computed in int, where a large image could overflow.
  rgba.assign(data, data + size_t(width) * height * 4);
  stbi_image_free(data);
  return true;
}

bool ImageIO::ReadSize(const std::string& file, int& width, int& height, std::string& error) {
  int channels = 0;
  if (!stbi_info(file.c_str(), &width, &height, &channels)) {
    error = "cannot read image " + file + ": " + stbi_failure_reason();
    return false;
  }
  return true;
}

bool ImageIO::WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // A buffer too short for the size is refused before stb reads past its end; extra bytes are
  // ignored.
  if (rgba.size() < size_t(width) * height * 4) return false;
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void ImageIO::FlipRows(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(width) * 4;
  // Going only halfway swaps each pair once: height 5 swaps rows 0 and 4, then 1 and 3, and row 2
  // stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + long(y * row), rgba.begin() + long((y + 1) * row),
                     rgba.begin() + long((height - 1 - y) * row));
}

}  // namespace engine
