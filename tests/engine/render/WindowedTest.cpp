// One real window: the game binary renders a small scene under its own Xvfb server and
// writes a screenshot, whose pixels must show the clear colour, the unlit box, the
// canvas image in its corner and the label's text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ImageIO.h"
#include "tests/support/WindowedRun.h"

namespace {

namespace fs = std::filesystem;
using windowed_test::FindProgram;
using windowed_test::Xvfb;

struct Pixel {
  int r, g, b;
};

TEST(Windowed, ScreenshotShowsTheSceneAndTheCanvas) {
  Xvfb x;
  if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";
  fs::path shot = fs::temp_directory_path() / ("frostlane-window-" + std::to_string(getpid()) + ".png");
  fs::remove(shot);
  std::string assets = std::string(FROSTLANE_TEST_DATA) + "/render/assets";
  std::string cmd = "DISPLAY=" + x.Display() + " ASAN_OPTIONS=detect_leaks=0 " + FROSTLANE_BINARY + " --assets " +
                    assets + " --scene Window --frames 4 --screenshot " + shot.string() + " --data-dir " +
                    (fs::temp_directory_path() / "frostlane-window-data").string() + " --log-level warning";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(engine::ImageIO::Load(shot.string(), w, h, rgba, error)) << error;
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  auto at = [&](int px, int py) {  // py counted from the top, as in the file
    const uint8_t* p = &rgba[(size_t(py) * w + px) * 4];
    return Pixel{p[0], p[1], p[2]};
  };
  auto near = [](Pixel p, Pixel q) {
    return std::abs(p.r - q.r) < 8 && std::abs(p.g - q.g) < 8 && std::abs(p.b - q.b) < 8;
  };
  EXPECT_TRUE(near(at(500, 300), {0, 0, 255}));  // clear colour
  EXPECT_TRUE(near(at(270, 480), {255, 0, 0}));  // the unlit box in the middle
  EXPECT_TRUE(near(at(50, 50), {0, 255, 0}));    // the image in the top-left corner
  EXPECT_TRUE(near(at(110, 50), {0, 0, 255}));   // and only 100 units of it
  // The label: white glyph pixels in its band at the bottom, none above it.
  auto whiteIn = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int xx = 0; xx < w; ++xx) n += near(at(xx, y), {255, 255, 255});
    return n;
  };
  EXPECT_GT(whiteIn(740, 860), 2000);
  EXPECT_EQ(whiteIn(600, 700), 0);
  fs::remove(shot);
}

TEST(Windowed, WithoutADisplayTheGameSaysSoAndPointsAtHeadless) {
  fs::path log = fs::temp_directory_path() / ("frostlane-nodisplay-" + std::to_string(getpid()) + ".log");
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ") +
                    FROSTLANE_BINARY + " --assets " + FROSTLANE_TEST_DATA + "/render/assets --scene Window --frames 2" +
                    " --data-dir " + (fs::temp_directory_path() / "frostlane-window-data").string() + " 2> " +
                    log.string();
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
  fs::remove(log);
}

}  // namespace
