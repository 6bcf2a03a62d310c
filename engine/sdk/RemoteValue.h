// One value of the remote configuration: its text, where it came from, and its typed
// readings. A reading that does not fit the text fails (nullopt) instead of guessing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class RemoteValueSource { Static, Default, Remote };  // Static: no value at all

class RemoteValue {
 public:
  RemoteValue() = default;
  RemoteValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

  const std::string& String() const { return text_; }
  RemoteValueSource Source() const { return source_; }
  // Case-insensitive: "1", "true", "t", "yes", "y", "on" read true; "0", "false", "f",
  // "no", "n", "off" and the empty text read false; any other text fails.
  std::optional<bool> Bool() const;
  // Decimal integer / number, blanks around allowed; other text fails. A key with no
  // value at all reads 0.
  std::optional<int64_t> Long() const;
  std::optional<double> Double() const;

 private:
  std::string text_;
  RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace engine
