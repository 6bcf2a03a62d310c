// A TrueType font baked once into an atlas texture with stb_truetype (Latin-1 and a
// few punctuation marks); texts of any size scale its glyphs. The UI's default font
// is DejaVu Sans from the system's fonts.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
 public:
  struct Glyph {
    Vector2 uv0, uv1;  // atlas coordinates (bottom-left, top-right)
    Vector2 min, max;  // quad relative to the pen on the baseline, y up, in baked pixels
    float advance = 0;
  };
  static constexpr float kBakeSize = 48.0f;

  // The font at `path` (empty: the default font), loaded once; null with an error logged.
  static Font* Get(const std::string& path = "");
  static const std::string& DefaultPath();

  Texture2D* Atlas() const { return atlas_.get(); }
  // The glyph of a code point, or of '?' when the font lacks it.
  const Glyph& Find(uint32_t codepoint) const;
  // Ascent above and descent below (negative) the baseline, and the line gap, in baked pixels.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineGap() const { return lineGap_; }

 private:
  std::unique_ptr<Texture2D> atlas_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph missing_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace engine
