// Text: a label in its rectangle with a size, colour and alignment, wrapped at word
// boundaries unless told to overflow, and rich-text colour tags unless richText is off.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
  FL_OBJECT(Text)
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.0f;
  std::string font;  // a TrueType file; empty: the default font

  // One laid-out line: its glyphs (code point and colour) and its width.
  struct Line {
    std::u32string chars;
    std::vector<Color> colors;
    float width = 0;
  };
  // The lines for a rectangle `width` wide (canvas units); 0 or less: no wrapping.
  std::vector<Line> LayoutLines(float width) const;
  // The text without its tags.
  std::string PlainText() const;
  // Width of the widest line when nothing wraps.
  float PreferredWidth() const;

  void Populate(UIGeometry& out, const Placement& placement) override;
};

}  // namespace engine

FL_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight");
FL_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow");
