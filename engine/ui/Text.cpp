/*
 * Lays out a label and emits one textured quad per visible glyph. LayoutLines turns the text into
 * coloured lines, which Populate aligns in the rectangle and draws in one or more passes.
 * PreferredWidth uses the same layout, so measured and drawn widths agree. Each call lays the text
 * out afresh from the current fields.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

FL_REGISTER(Text, Graphic);
void Text::Reflect(FieldBuilder<Text>& f) {
  f.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("font", &Text::font)
      .Field("effectColor", &Text::effectColor)
      .Field("effectDistance", &Text::effectDistance)
      .Field("outlineWidth", &Text::outlineWidth);
}

std::string Text::PlainText() const {
  if (!richText) return text;
  std::u32string plain;
  // The colour passed here doesn't matter, as only the characters are kept.
  for (const auto& r : RichText::Parse(DecodeUtf8(text), color)) plain += r.text;
  return EncodeUtf8(plain);
}

std::vector<Text::Line> Text::LayoutLines(float width) const {
  // There is at least one line even for empty text or a missing font, so callers may subtract 1
  // from the count.
  std::vector<Line> lines(1);
  const Font* f = Font::Get(font);
  if (!f) return lines;
  // Font metrics are in units of the bake size, so every advance and offset is scaled to fontSize.
  const float scale = float(fontSize) / Font::kBakeSize;
  std::vector<TextRun> runs =
      richText ? RichText::Parse(DecodeUtf8(text), color) : std::vector<TextRun>{{DecodeUtf8(text), color}};
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
  for (const TextRun& run : runs)
    for (char32_t ch : run.text) {
      // Dropped so that a Windows line ending makes one break and no glyph.
      if (ch == U'\r') continue;
      if (ch == U'\n') {
        lines.emplace_back();
        continue;
      }
      const float adv = f->Find(uint32_t(ch)).advance * scale;
      Line* line = &lines.back();
      // A space never starts a wrap, so trailing spaces may run past the edge. An empty line takes
      // its first glyph whatever the width, which ensures progress in a very narrow rectangle.
      if (wrap && line->width + adv > width && ch != U' ' && !line->chars.empty()) {
        // Break after the last space of the line, or here when the word fills the line.
        size_t space = line->chars.find_last_of(U' ');
        Line next;
        // If "hello wor" overflows at "l", the line keeps "hello", the space is dropped and "wor"
        // starts the next line. With no space, the next line starts empty and the word is cut
        // here.
        if (space != std::u32string::npos) {
          next.chars = line->chars.substr(space + 1);
          // colors runs parallel to chars, one entry per glyph, so both must be cut at the same
          // place.
          next.colors.assign(line->colors.begin() + long(space) + 1, line->colors.end());
          line->chars.resize(space);
          line->colors.resize(space);
        }
        auto measure = [&](Line& l) {
          l.width = 0;
          for (char32_t c : l.chars) l.width += f->Find(uint32_t(c)).advance * scale;
        };
        // Both lines changed, so their running widths are summed again before more glyphs are
        // added.
        measure(*line);
        measure(next);
        lines.push_back(std::move(next));
        // push_back may move the vector's storage, so the old pointer can't be used any more.
        line = &lines.back();
      }
      line->chars.push_back(ch);
      line->colors.push_back(run.color);
      line->width += adv;
    }
  return lines;
}

float Text::PreferredWidth() const {
  float w = 0;
  for (const Line& l : LayoutLines(0)) w = std::max(w, l.width);  // width 0: nothing wraps
  return w;
}

void Text::Populate(UIGeometry& out, const Placement& pl) {
  const Font* f = Font::Get(font);
  if (!f || text.empty() || DrawColor().a <= 0) return;
  const float scale = float(fontSize) / Font::kBakeSize;
  const float lineHeight = (f->Ascent() - f->Descent() + f->LineGap()) * scale * lineSpacing;
  const Rect& r = pl.rect;
  std::vector<Line> lines = LayoutLines(r.width);
  // Full line heights count between lines only; the last adds just its ascent and descent, so no
  // trailing gap shifts the alignment.
  const float block = lineHeight * float(lines.size() - 1) + (f->Ascent() - f->Descent()) * scale;
  // Relies on TextAnchor being listed row by row, three to a row: LowerCenter is 7, giving column
  // 1 and row 2.
  const int col = int(alignment) % 3, row = int(alignment) / 3;
  // y points up. For a rectangle from -50 with height 100 and a block of 40, the middle row gives
  // -50 + 70 = 20, so the text spans 20 to -20.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) * 0.5f : r.y + block;
  float baseline = top - f->Ascent() * scale;
  const Color tint = Tint();
  const Material* mat = GetMaterial();
  // One pass of every glyph, moved by `shift`; `effect` replaces the glyphs' colours.
  auto glyphs = [&](Vector2 shift, const Color* effect) {
    // A copy, so that each pass starts again from the first line.
    float base = baseline;
    for (const Line& line : lines) {
      float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) * 0.5f : r.x + r.width - line.width;
      x += shift.x;
      for (size_t i = 0; i < line.chars.size(); ++i) {
        const Font::Glyph& g = f->Find(uint32_t(line.chars[i]));
        // Spaces move x on but add no quad.
        if (line.chars[i] != U' ') {
          Vector2 a{x + g.min.x * scale, base + shift.y + g.min.y * scale},
              b{x + g.max.x * scale, base + shift.y + g.max.y * scale};
          Vector3 p[4] = {pl.ToCanvas(a), pl.ToCanvas({a.x, b.y}), pl.ToCanvas(b), pl.ToCanvas({b.x, a.y})};
          Vector2 uv[4] = {g.uv0, {g.uv0.x, g.uv1.y}, g.uv1, {g.uv1.x, g.uv0.y}};
          // The effect fades with the glyph it stands behind.
          Color c = line.colors[i];
          if (effect) c = {effect->r, effect->g, effect->b, effect->a * c.a};
          out.AddQuad(p, uv, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, f->Atlas(), mat);
        }
        x += g.advance * scale;
      }
      base -= lineHeight;
    }
  };
  if (effectColor.a > 0) {
    if (outlineWidth > 0) {
      // 0.7071 is about 1/√2, so the diagonal copies lie as far out as the straight ones and the
      // ring keeps an even width.
      const float w = outlineWidth, d = outlineWidth * 0.7071f;
      for (Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d}, Vector2{-d, d},
                        Vector2{d, -d}, Vector2{-d, -d}})
        glyphs(o, &effectColor);
    }
    if (effectDistance != Vector2(0.0f)) glyphs(effectDistance, &effectColor);
  }
  // Added last, after the effect passes that belong behind it.
  glyphs({0, 0}, nullptr);
}

}  // namespace engine
