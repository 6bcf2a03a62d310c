/*
 * Checks text from markup to vertices: colour tags become coloured runs, runs become wrapped
 * lines, and lines become glyph quads with optional shadow and outline. The parser is tested alone
 * on UTF-32 strings, the later stages through a Text component on the shared canvas. Layout checks
 * compare measured widths with each other, so they do not depend on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RichText.h"

using namespace engine;
using namespace ui_test;

namespace {

// Only for literals known to parse, since the result is dereferenced without a check.
Color Hex(const char* h) { return *Color::Parse(h); }

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
  const Color w = Color::White();
  // A closing tag returns to the colour outside it, so z is green again after the white y. An
  // opening tag left unclosed colours the rest, while a closing tag with nothing open stays in the
  // text. Empty text gives no runs at all.
  struct Case {
    std::u32string text;
    std::vector<TextRun> runs;
  } cases[] = {
      {U"<color=orange>1</color>/4", {{U"1", Hex("#ffa500")}, {U"/4", w}}},
      {U"<color=red>4</color>/4", {{U"4", Hex("#ff0000")}, {U"/4", w}}},
      {U"a<color=#00ff0080>b</color>c", {{U"a", w}, {U"b", Hex("#00ff0080")}, {U"c", w}}},
      {U"<color=\"green\">x<color=white>y</color>z</color>",
       {{U"x", Hex("#008000")}, {U"y", w}, {U"z", Hex("#008000")}}},
      // Not colour tags: kept as written.
      {U"<b>bold</b>", {{U"<b>bold</b>", w}}},
      {U"<color=nope>x</color>", {{U"<color=nope>x</color>", w}}},
      {U"<color=#12345>x", {{U"<color=#12345>x", w}}},
      {U"1 < 2 </color>", {{U"1 < 2 </color>", w}}},
      {U"<color=red>open", {{U"open", Hex("#ff0000")}}},
      {U"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, w), c.runs) << EncodeUtf8(c.text);
}

TEST(RichText, TheSwitchShowsTagsAsText) {
  UiScene s;
  auto* t = MakeElement("Rank", s.canvas, {.size = {300, 50}})->AddComponent<Text>();
  t->text = "<color=green>3</color>/4";
  EXPECT_EQ(t->PlainText(), "3/4");
  auto lines = t->LayoutLines(300);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].chars, U"3/4");
  EXPECT_EQ(lines[0].colors[0], Hex("#008000"));
  t->richText = false;
  EXPECT_EQ(t->PlainText(), "<color=green>3</color>/4");
  // The tags now count as characters, 24 instead of 3, so the line gets a larger width.
  EXPECT_EQ(t->LayoutLines(1000)[0].chars, U"<color=green>3</color>/4");
  EXPECT_EQ(s.ui.TextOf("Canvas/Rank"), "<color=green>3</color>/4");
}

TEST(TextLayout, WrapsAtSpacesBreaksLinesAndAligns) {
  UiScene s;
  auto* t = MakeElement("Label", s.canvas, {.size = {400, 200}})->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "snow snow snow snow snow snow snow snow";
  // The width of all eight words on one line; half of it must force a break.
  float one = t->PreferredWidth();
  auto lines = t->LayoutLines(one / 2);
  ASSERT_GE(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_LE(l.width, one / 2 + 1e-3f);
    // The space at a break is dropped and not carried to the start of the next line.
    EXPECT_NE(l.chars.front(), U' ');
  }
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->LayoutLines(one / 2).size(), 1u);
  t->text = "a\nb\n\nc";
  // The empty line between the two newlines counts too.
  EXPECT_EQ(t->LayoutLines(400).size(), 4u);
  t->text = "Ünïcödé …";  // Latin-1 and punctuation are in the atlas
  EXPECT_EQ(t->LayoutLines(400)[0].chars, U"Ünïcödé …");

  // Centred text sits symmetrically about the rectangle's centre.
  t->text = "GO!";
  t->alignment = TextAnchor::MiddleCenter;
  UIGeometry geo;
  t->Populate(geo, t->GetRectTransform()->ComputePlacement());
  ASSERT_FALSE(geo.vertices.empty());
  // Starting far outside the screen lets the first vertex replace all four bounds.
  float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const auto& v : geo.vertices) {
    lo = std::min(lo, v.position.x);
    hi = std::max(hi, v.position.x);
    bottom = std::min(bottom, v.position.y);
    top = std::max(top, v.position.y);
  }
  EXPECT_NEAR((lo + hi) / 2, 270, 3);
  EXPECT_NEAR((bottom + top) / 2, 480, 6);
  // The bounds must be those of the glyphs, not of the 400-unit rectangle, which is centred on the
  // same point.
  EXPECT_LT(hi - lo, 60);
}

TEST(TextLayout, ShadowAndOutlineDrawBehindTheGlyphs) {
  UiScene s;
  auto* t = MakeElement("Label", s.canvas, {.size = {400, 200}})->AddComponent<Text>();
  t->fontSize = 40;
  t->text = "GO!";
  t->color = Color{1, 1, 1, 0.5f};
  auto quads = [&] {
    UIGeometry geo;
    t->Populate(geo, t->GetRectTransform()->ComputePlacement());
    return geo.vertices;
  };
  const auto plain = quads();
  // Counts the vertices of one pass over the text, not its glyphs; the cases below are multiples
  // of it.
  const size_t glyphs = plain.size();
  ASSERT_GT(glyphs, 0u);
  struct Case {
    const char* label;
    Color effect;
    Vector2 distance;
    float outline;
    size_t passes;  // glyph passes behind the text
  };
  // A shadow adds one pass and an outline eight, so both together make nine behind the text. A
  // fully transparent effect adds none, even with an outline width set.
  const Case cases[] = {
      {"transparent effect: nothing more", {0, 0, 0, 0}, {2, -2}, 3, 0},
      {"drop shadow", {0, 0, 0.2f, 1}, {2, -3}, 0, 1},
      {"outline and shadow", {0, 0, 0.2f, 1}, {2, -3}, 3, 9},
      {"outline alone", {0, 0, 0.2f, 1}, {0, 0}, 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    t->effectColor = c.effect;
    t->effectDistance = c.distance;
    t->outlineWidth = c.outline;
    const auto v = quads();
    ASSERT_EQ(v.size(), glyphs * (c.passes + 1));
    // The text itself comes last, unmoved; the passes before it take the effect's
    // colour with the text's alpha.
    for (size_t i = 0; i < glyphs; ++i) EXPECT_EQ(v[glyphs * c.passes + i].position, plain[i].position);
    // The effect's alpha of 1 times the text's 0.5 gives 0.5.
    for (size_t i = 0; i < glyphs * c.passes; ++i) EXPECT_EQ(v[i].color, (Color{0, 0, 0.2f, 0.5f}));
    // A lone shadow is the same text moved by the effect distance, one unit being one pixel here.
    if (c.passes == 1) EXPECT_EQ(v[0].position, plain[0].position + Vector3(2, -3, 0));
  }
}

}  // namespace
