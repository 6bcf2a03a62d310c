// RGBA colour with components in [0, 1].
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A plain value type that starts as opaque white. The named constants are built at compile time,
// while blending, parsing and byte conversion live in the source file. Nothing clamps the
// components on construction.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  static Color Lerp(const Color& a, const Color& b, float t);
  // "#RRGGBB", "#RRGGBBAA" or a common colour name ("red", "white", ...).
  static std::optional<Color> Parse(std::string_view text);
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

  // Compares the floats exactly, so a computed colour may differ from a constant by rounding.
  bool operator==(const Color&) const = default;
};

}  // namespace engine
