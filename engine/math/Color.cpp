/*
 * Blends colours, converts them from bytes and reads them from text. `Parse` sends text starting
 * with `#` through `HexDigit` and `FromBytes` and looks other text up in a name table; either way,
 * text that doesn't fit gives nullopt.
 */
#include "engine/math/Color.h"

#include <cctype>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters because `tolower` is undefined for negative values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: `#FF8000` fills 255, 128, 0 and
    // becomes about (1, 0.5, 0, 1).
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  std::string name(text);
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Named {
    const char* name;
    Color color;
  };
  // Names don't always match the constants: `Green()` answers to `lime`, while `green` is half as
  // bright and `yellow` is not `Yellow()`.
  static const Named kNames[] = {
      {"white", White()},
      {"black", Black()},
      {"red", Red()},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", Green()},
      {"blue", Blue()},
      {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.647f, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"clear", Clear()},
  };
  for (const auto& n : kNames)
    if (name == n.name) return n.color;
  return std::nullopt;
}

}  // namespace engine
