// A windowed run of the game's first scene opens the real audio back end and plays its
// start-up music through it; without an output device it stays silent with one
// warning. OpenAL Soft's null output stands in for a sound card.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/WindowedRun.h"

namespace {

using namespace windowed_test;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(WindowedAudio, TheFirstScenePlaysItsMusicOnTheOpenedDeviceOrStaysQuiet) {
  if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  Xvfb x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";

  GameRun played = RunGame(x.Display(), "ALSOFT_DRIVERS=null", "--frames 20");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("audio: playing through OpenAL Soft on \"No Output\""), std::string::npos)
      << played.output;
  EXPECT_NE(played.output.find("audio: first sound \"BgMusic_16\" is playing"), std::string::npos) << played.output;
  EXPECT_EQ(Count(played.output, "[W]"), 0u) << played.output;

  // No back end that can open an output.
  GameRun silent = RunGame(x.Display(), "ALSOFT_DRIVERS=none-here", "--frames 20");
  ASSERT_EQ(silent.exitCode, 0) << silent.output;
  EXPECT_EQ(Count(silent.output, "[W]"), 1u) << silent.output;
  EXPECT_NE(silent.output.find("[W] audio: no audio output device could be opened; the game runs silently"),
            std::string::npos)
      << silent.output;
  EXPECT_EQ(silent.output.find("first sound"), std::string::npos) << silent.output;
  EXPECT_EQ(Count(silent.output, "AL lib"), 0u) << silent.output;
}

}  // namespace
