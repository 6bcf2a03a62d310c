// Rich text of labels: <color=name> and <color=#RRGGBB[AA]> ... </color>, nested.
// Anything else that looks like a tag stays as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
  std::u32string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Splits `text` into runs of one colour; `base` is the colour outside any tag.
  static std::vector<TextRun> Parse(const std::u32string& text, const Color& base);
  // The names a colour tag accepts, as a mainstream engine's rich text knows them.
  static std::optional<Color> NamedColor(const std::string& name);
};

}  // namespace engine
