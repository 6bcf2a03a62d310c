/*
 * Checks how settings are read from a JSON file, environment variables and overrides, and what
 * happens when a value has the wrong type or range. The declared keys fix the expected types; a
 * value that does not fit is reported by key and passed over, so the getter uses a weaker source
 * or the caller's default. Settings, captured log and environment are shared by the process, so
 * the fixture clears them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

using namespace engine;

namespace {

// Declared at namespace scope, so the types are known before any test runs; they stay in force
// after Settings::Reset.
const SettingsDeclaration kTestKeys{{"test.name", SettingType::String},
                                    {"test.group.enabled", SettingType::Bool},
                                    {"test.group.count", SettingType::Number},
                                    {"test.list", SettingType::Array}};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    Log::SetConsole(false);
    Log::ClearCaptured();
    // The process id keeps test processes that run side by side from writing to the same file.
    file = std::filesystem::temp_directory_path() / ("frostlane-settings-" + std::to_string(::getpid()) + ".json");
  }
  // A variable left set would outrank the file's value in later tests of this process.
  void TearDown() override {
    Settings::Reset();
    std::filesystem::remove(file);
    ::unsetenv("FROSTLANE_TEST_NAME");
    ::unsetenv("FROSTLANE_TEST_GROUP_COUNT");
  }
  bool Load(const std::string& text, std::string& error) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it. Opening truncates the file, so a test can load several texts in turn.
    std::ofstream(file) << text;
    return Settings::Load(file, error);
  }
  std::filesystem::path file;
};

TEST_F(SettingsFile, WrongTypesAreNamedAndFallBackWhileTheRestHolds) {
  std::string error;
  // False means that something was wrong, not that nothing was loaded: the count and the
  // undeclared key "other" are still readable below.
  EXPECT_FALSE(
      Load(R"({"test": {"name": 5, "group": {"enabled": "yes", "count": 3}, "list": [1]}, "other": "x"})", error));
  EXPECT_NE(error.find("\"test.name\" must be a string"), std::string::npos) << error;
  EXPECT_NE(error.find("\"test.group.enabled\" must be true or false"), std::string::npos) << error;
  EXPECT_EQ(Settings::GetString("test.name", "fallback"), "fallback");
  EXPECT_TRUE(Settings::GetBool("test.group.enabled", true));
  EXPECT_EQ(Settings::GetInt("test.group.count"), 3);
  EXPECT_EQ(Settings::GetString("other"), "x");

  // No type is declared for "test.group" itself; it must be an object because declared keys lie
  // beneath it.
  EXPECT_FALSE(Load(R"({"test": {"group": 5}})", error));
  EXPECT_NE(error.find("\"test.group\" must be an object"), std::string::npos) << error;

  EXPECT_FALSE(Load(R"({"test": )", error));
  EXPECT_NE(error.find("malformed JSON"), std::string::npos);

  EXPECT_TRUE(Load(R"({"test": {"name": "frost", "group": {"enabled": false}}})", error)) << error;
  EXPECT_EQ(Settings::GetString("test.name"), "frost");
}

// An override beats the environment, which beats the file. A variable's name is the key in
// capitals with dots as underscores, after the FROSTLANE prefix. The variables are set after Load
// and still take effect.
TEST_F(SettingsFile, OverridesByStrengthAndType) {
  std::string error;
  ASSERT_TRUE(Load(R"({"test": {"name": "file", "group": {"count": 1}}})", error));
  ::setenv("FROSTLANE_TEST_NAME", "env", 1);
  ::setenv("FROSTLANE_TEST_GROUP_COUNT", "many", 1);
  EXPECT_EQ(Settings::GetString("test.name"), "env");
  EXPECT_EQ(Settings::GetInt("test.group.count"), 1) << "a mistyped environment value is ignored";
  EXPECT_TRUE(Log::Contains("FROSTLANE_TEST_GROUP_COUNT", LogLevel::Error));

  Settings::SetOverrides({{"test.name", "123"}, {"test.group.count", "oops"}, {"test.group.enabled", "true"}});
  EXPECT_EQ(Settings::GetString("test.name"), "123");
  EXPECT_TRUE(Settings::Get("test.name")->is_string()) << "text keys take overrides as text";
  // Both stronger sources are unusable, "oops" as the override and "many" in the environment, so
  // the file's 1 is read.
  EXPECT_EQ(Settings::GetInt("test.group.count"), 1);
  EXPECT_TRUE(Log::Contains("override test.group.count=oops", LogLevel::Error));
  EXPECT_TRUE(Settings::GetBool("test.group.enabled"));

  // For an array key the override text is parsed as JSON, here into two elements.
  Settings::SetOverrides({{"test.list", "[\"fail\", \"fill\"]"}, {"test.name", "a"}, {"test.name", "b"}});
  EXPECT_EQ(Settings::Get("test.list")->size(), 2u);
  EXPECT_EQ(Settings::GetString("test.name"), "b") << "the last override wins";
}

TEST_F(SettingsFile, DamagedValuesAreRefusedByKeyAndFallBack) {
  // Where the value comes from (file, override or environment), the key, the text, and
  // the error that must name it; the count reads as its default 9 afterwards.
  struct Case {
    const char* source;
    const char* text;
    const char* expected;
  };
  // 1e400 is beyond a double, so it is not accepted as a number at all. 3000000000 is a sound
  // number but exceeds the largest 32-bit int, 2147483647, so it fails only as a whole-number
  // setting.
  const Case cases[] = {
      {"file", R"({"test": {"group": {"count": 1e400}}})", "malformed JSON"},
      {"file", R"({"test": {"group": {"count": 3000000000}}})", "\"test.group.count\" = 3000000000 is not a whole"},
      {"file", R"({"test": {"group": {"count": -1e10}}})", "\"test.group.count\" = -10000000000.0 is not a whole"},
      {"file", R"({"test": {"group": {"count": 2.5}}})", "\"test.group.count\" = 2.5 is not a whole"},
      {"override", "1e400", "override test.group.count=1e400"},
      {"override", "3000000000", "\"test.group.count\" = 3000000000 is not a whole"},
      {"env", "3000000000", "\"test.group.count\" = 3000000000 is not a whole"},
      {"env", "nan", "FROSTLANE_TEST_GROUP_COUNT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.text);
    // Reset does not touch the environment, so the variable is unset separately; otherwise one
    // case would leak into the next.
    Settings::Reset();
    Log::ClearCaptured();
    ::unsetenv("FROSTLANE_TEST_GROUP_COUNT");
    std::string error;
    if (std::string(c.source) == "file")
      Load(c.text, error);
    else if (std::string(c.source) == "override")
      Settings::SetOverrides({{"test.group.count", c.text}});
    else
      ::setenv("FROSTLANE_TEST_GROUP_COUNT", c.text, 1);
    EXPECT_EQ(Settings::GetInt("test.group.count", 9), 9);
    // Checked after GetInt, because an environment case makes no other settings call that could
    // log the error. File errors may come back through the string instead, so either place counts.
    EXPECT_TRUE(error.find(c.expected) != std::string::npos || Log::Contains(c.expected, LogLevel::Error)) << error;
  }
  ::setenv("FROSTLANE_TEST_GROUP_COUNT", "-7", 1);
  EXPECT_EQ(Settings::GetInt("test.group.count", 9), -7) << "a sound value still holds";
}

}  // namespace
