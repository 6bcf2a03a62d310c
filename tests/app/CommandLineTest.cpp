// The game binary's command line: bad values are refused with a message that says what
// is expected, and settings keys nobody knows are named with the nearest known one.
#include <gtest/gtest.h>

#include "tests/support/WindowedRun.h"

using namespace windowed_test;

namespace {

TEST(CommandLine, BadValuesAreRefusedAndUnknownKeysNamed) {
  struct Case {
    const char* env;
    const char* args;
    int exitCode;
    const char* expected;
  };
  const Case cases[] = {
      {"", "--headless --frames abc", 2, "--frames expects a whole number from 0 to 10000000, got 'abc'"},
      {"", "--headless --frames -3", 2, "--frames expects a whole number"},
      {"", "--headless --frames 1e309", 2, "--frames expects a whole number"},
      {"", "--headless --seconds 1e12", 2, "--seconds expects a number of seconds from 0 to"},
      {"", "--headless --seconds nan", 2, "got 'nan'"},
      {"", "--headless --seconds inf", 2, "got 'inf'"},
      {"", "--headless --screenshot shot.png --frames 2", 2, "--screenshot needs a window"},
      {"", "--headless --quit-at-scene HomeScene", 2, "--quit-at-scene needs a window"},
      {"", "--headless --frames 1 --set ads.house.banner.failcod=3", 0,
       "override ads.house.banner.failcod: no such setting; the nearest known key is \"ads.house.banner.failCode\""},
      {"FROSTLANE_ADS_HOUSE_BANER_FAILCODE=1", "--headless --frames 1", 0,
       "FROSTLANE_ADS_HOUSE_BANER_FAILCODE: no such setting; the nearest known one is "
       "FROSTLANE_ADS_HOUSE_BANNER_FAILCODE"},
      {"FROSTLANE_ADS_HOUSE_BANNER_FAILCODE=3000000000", "--headless --frames 1", 0,
       "\"ads.house.banner.failCode\" = 3000000000 is not a whole number"},
      {"", "--check-assets --assets /nonexistent/frostlane-assets", 1, "is not a folder"},
      {"", "--headless --seconds 0.5", 0, "headless run ended after 30 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.args);
    GameRun r = RunGame("", c.env, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
  Xvfb x;
  if (!x.Start()) GTEST_SKIP() << "no Xvfb";
  GameRun r = RunGame(x.Display(), "", "--frames 3 --screenshot /nonexistent/folder/shot.png");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("screenshot: cannot write /nonexistent/folder/shot.png"), std::string::npos) << r.output;
}

// The start-up measurement: the run ends at the first presented frame of the scene and
// says when; a scene never reached within the frames, or not in the list, fails the run.
TEST(CommandLine, QuitAtSceneEndsAtItsFirstPresentedFrame) {
  Xvfb x;
  if (!x.Start()) GTEST_SKIP() << "no Xvfb";
  // No consent question and no app-open ad: the splash hands over at once.
  const std::string quick =
      "--set consent.required=false --set ads.house.appOpen.fill=false --set network.probeUrl=http://127.0.0.1:9/ ";
  struct Case {
    std::string args;
    int exitCode;
    const char* expected;
  };
  const Case cases[] = {
      {quick + "--quit-at-scene HomeScene --frames 900", 0, "first frame of HomeScene presented: frame "},
      {quick + "--quit-at-scene HomeScene --frames 2", 1, "HomeScene was never shown"},
      {quick + "--quit-at-scene NoSuchScene --frames 10", 2, "'NoSuchScene' is not in the scene list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    GameRun r = RunGame(x.Display(), "", c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
}

}  // namespace
