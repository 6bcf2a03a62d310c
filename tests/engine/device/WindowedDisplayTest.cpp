// In a window the device reports the real screen: the window's size in pixels and the
// display's rate, not the phone the settings describe for headless runs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/WindowedRun.h"

namespace {

using namespace windowed_test;

TEST(WindowedDisplay, TheScreenIsTheWindowOnItsDisplay) {
  if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  Xvfb x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";
  // Settings that would describe another screen, which the window overrides.
  GameRun r = RunGame(x.Display(), "ALSOFT_DRIVERS=null",
                      "--width 480 --height 720 --frames 2 --set screen.width=1536 --set screen.height=2048");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Xvfb tells no density and no refresh rate: the rate is taken for 60 Hz.
  EXPECT_NE(r.output.find("display: 480 x 720 pixels, density unknown, 60.00 Hz"), std::string::npos) << r.output;
}

}  // namespace
