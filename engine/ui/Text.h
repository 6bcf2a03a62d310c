// Text: a label in its rectangle with a size, colour and alignment, wrapped at word
// boundaries unless told to overflow, and rich-text colour tags unless richText is off.
// With a visible `effectColor` the glyphs are first drawn in that colour behind the
// text: moved by `effectDistance` (a drop shadow) and, with an `outlineWidth`, ringed
// that wide all around (an outline), so light text reads over a bright scene.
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
  std::string font;                           // a TrueType file; empty: the default font
  Color effectColor{0.0f, 0.0f, 0.0f, 0.0f};  // transparent: no shadow or outline
  Vector2 effectDistance{2.0f, -2.0f};        // canvas units
  float outlineWidth = 0.0f;                  // canvas units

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
