// Image files through stb: reading textures and sprites, writing screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ImageIO {
 public:
  // RGBA8 pixels, top row first. False with `error` set when the file cannot be read.
  static bool Load(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
  // The size of the image in the file from its header alone, its pixels left unread.
  // False with `error` set when the file cannot be read or is no image.
  static bool ReadSize(const std::string& file, int& width, int& height, std::string& error);
  // Writes RGBA8 pixels (top row first) as PNG.
  static bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
  static void FlipRows(int width, int height, std::vector<uint8_t>& rgba);
};

}  // namespace engine
