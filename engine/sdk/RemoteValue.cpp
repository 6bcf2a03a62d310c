/*
 * Reads the text of a remote value as a boolean, an integer or a double. Long and Double trim it
 * and then require from_chars to use up all that is left, so "12px" fails instead of reading as
 * 12.
 */
#include "engine/sdk/RemoteValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
std::string Trimmed(const std::string& s) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  auto b = std::find_if_not(s.begin(), s.end(), space);
  auto e = std::find_if_not(s.rbegin(), s.rend(), space).base();
  // For text of blanks only, b is the end and e the beginning, so the result is empty.
  std::string t = b < e ? std::string(b, e) : std::string();
  // from_chars takes no plus sign; a number may carry one.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.erase(0, 1);
  return t;
}
}  // namespace

// Blanks are not trimmed here: "Yes" reads true, " yes" fails.
std::optional<bool> RemoteValue::Bool() const {
  std::string t = text_;
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"1", "true", "t", "yes", "y", "on"})
    if (t == word) return true;
  for (const char* word : {"0", "false", "f", "no", "n", "off", ""})
    if (t == word) return false;
  return std::nullopt;
}

std::optional<int64_t> RemoteValue::Long() const {
  // Answered before parsing, because the empty text of a missing value would fail below.
  if (source_ == RemoteValueSource::Static) return 0;
  std::string t = Trimmed(text_);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> RemoteValue::Double() const {
  if (source_ == RemoteValueSource::Static) return 0.0;
  std::string t = Trimmed(text_);
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars accepts "inf" and "nan"; the finite check turns them away.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace engine
