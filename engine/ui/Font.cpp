#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

const std::string& Font::DefaultPath() {
  static const std::string path = FROSTLANE_DEFAULT_FONT;
  return path;
}

Font* Font::Get(const std::string& requested) {
  static std::map<std::string, std::unique_ptr<Font>> cache;
  const std::string path = requested.empty() ? DefaultPath() : requested;
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  // This puts a null entry in the cache at once and fills it only at the end, so an early return
  // leaves null for later calls to find. References to std::map elements stay valid when other
  // entries are added.
  std::unique_ptr<Font>& slot = cache[path];  // a failure is remembered and logged once

  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error("font {} cannot be read; texts using it stay empty", path);
    return nullptr;
  }
  constexpr int kW = 1024, kH = 1024;
  std::vector<unsigned char> bitmap(size_t(kW) * kH);
  stbtt_pack_context pc;
  // A stride of 0 means tightly packed rows, and the padding of 2 keeps neighbouring glyphs from
  // bleeding into each other when the atlas is filtered.
  stbtt_PackBegin(&pc, bitmap.data(), kW, kH, 0, 2, nullptr);
  struct Range {
    int first, count;
  };
  // Each entry is a first code point and a count: {32, 95} covers 32 to 126. U+2039 is what
  // LogConsole puts in place of '<' and U+FFFD is what DecodeUtf8 emits for bad bytes, so both
  // have to be baked.
  const Range ranges[] = {{32, 95}, {160, 96}, {0x2026, 1}, {0x2039, 2}, {0x2022, 1}, {0xFFFD, 1}};
  std::vector<std::vector<stbtt_packedchar>> packed;
  auto font = std::make_unique<Font>();
  for (const Range& r : ranges) {
    packed.emplace_back(size_t(r.count));
    stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, r.first, r.count, packed.back().data());
  }
  stbtt_PackEnd(&pc);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = ascent * scale;
  font->descent_ = descent * scale;
  font->lineGap_ = gap * scale;
  for (size_t k = 0; k < std::size(ranges); ++k)
    for (int i = 0; i < ranges[k].count; ++i) {
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(packed[k].data(), kW, kH, i, &x, &y, &q, 0);
      Glyph g;
      // The atlas is stored bottom row first, so t runs the other way.
      g.uv0 = {q.s0, 1.0f - q.t1};
      g.uv1 = {q.s1, 1.0f - q.t0};
      // The packer's y grows downwards while Glyph's grows upwards, so the edges swap as they are
      // negated: y0 = -30 and y1 = 5 become min.y = -5 and max.y = 30.
      g.min = {q.x0, -q.y1};
      g.max = {q.x1, -q.y0};
      g.advance = packed[k][size_t(i)].xadvance;
      font->glyphs_[uint32_t(ranges[k].first + i)] = g;
    }
  // This has to follow the loop: '?' lies in the first range, so its entry is filled by now.
  font->missing_ = font->glyphs_['?'];
  // White texels with the coverage as alpha, bottom row first.
  std::vector<uint8_t> rgba(size_t(kW) * kH * 4, 255);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) rgba[(size_t(kH - 1 - y) * kW + x) * 4 + 3] = bitmap[size_t(y) * kW + x];
  font->atlas_ = std::make_unique<Texture2D>(kW, kH);
  font->atlas_->SetPixels32(std::move(rgba));
  font->atlas_->SetName("FontAtlas");
  slot = std::move(font);
  return slot.get();
}

const Font::Glyph& Font::Find(uint32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? missing_ : it->second;
}

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length, and 0 marks a byte that cannot start a sequence,
    // such as a stray continuation byte. For E2 80 B9 the length is 3, and the payload bits 2, 00
    // and 39 join to 0x2039.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only its first byte is skipped, so the following byte gets its own
    // chance: C3 41 decodes to U+FFFD and then 'A'.
    i += ok ? size_t(len) : 1;
  }
  return out;
}

// Each branch puts the top bits in the lead byte and six bits in each byte after it: U+00E9
// becomes C3 A9.
std::string EncodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace engine
