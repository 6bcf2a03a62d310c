/*
 * Splits marked-up text into coloured runs in one pass, with a stack of colours for nesting. Parse
 * hands a tag's value to ParseValue, which reads hex itself and passes other words to NamedColor.
 * A value that fails leaves the tag in the text.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

std::optional<Color> RichText::NamedColor(const std::string& name) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
      {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
      {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
      {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
      {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
      {"white", "#ffffff"},  {"yellow", "#ffff00"}};
  // The match is exact and case-sensitive: "Red" is not found.
  for (const auto& [n, hex] : kNames)
    if (name == n) return Color::Parse(hex);
  return std::nullopt;
}

static std::optional<Color> ParseValue(std::string v) {
  // Strips one pair of matching quotes. The size check keeps a lone quote from matching itself.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    // The cast matters because isxdigit is undefined for negative char values.
    for (size_t i = 1; i < v.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
    return Color::Parse(v);
  }
  return RichText::NamedColor(v);
}

std::vector<TextRun> RichText::Parse(const std::u32string& text, const Color& base) {
  static const std::u32string kOpen = U"<color=", kClose = U"</color>";
  std::vector<TextRun> runs;
  // The base colour stays at the bottom: a closing tag pops only when more than one colour is
  // stacked, so back() is always valid.
  std::vector<Color> stack{base};
  std::u32string current;
  // Must run before the stack changes, because pending text takes the colour on top. Neighbours of
  // equal colour merge, so "a<color=red></color>b" gives the single run "ab".
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().color == stack.back())
      runs.back().text += current;
    else
      runs.push_back({current, stack.back()});
    current.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == U'<') {
      if (text.compare(i, kClose.size(), kClose) == 0 && stack.size() > 1) {
        flush();
        stack.pop_back();
        i += kClose.size();
        continue;
      }
      if (text.compare(i, kOpen.size(), kOpen) == 0) {
        size_t end = text.find(U'>', i);
        if (end != std::u32string::npos) {
          std::string value;
          bool ascii = true;
          for (size_t k = i + kOpen.size(); k < end; ++k) {
            // Narrowing to char could turn another code point into a valid letter, so such values
            // are refused.
            if (text[k] > 127) ascii = false;
            value += char(text[k]);
          }
          if (auto c = ascii ? ParseValue(value) : std::nullopt) {
            flush();
            stack.push_back(*c);
            i = end + 1;
            continue;
          }
        }
      }
    }
    // A rejected tag gives up only its '<' here. Scanning goes on at the next character, so a
    // valid tag further along still counts.
    current += text[i++];
  }
  flush();
  return runs;
}

}  // namespace engine
