/*
 * Exercises the device services without a real device: opening links, describing the screen,
 * vibration and frame-rate targets. Each harness runs headless, so effects are recorded or logged,
 * and the tests read them back through the static Application, Screen and Device calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceModule.h"
#include "engine/device/Screen.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// An address needs an http or https scheme in any letter case, a host, no spaces or control
// characters and a bounded length; the last case has 3020 characters.
TEST(OpenURL, OnlyHttpAndHttpsAddressesAreOpened) {
  Harness h;
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Path#top", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.example.game", false},
      {"mailto:someone@example.com", false},
      {"-https://example.com", false},  // would read as an option to the launcher
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nFAKE LOG LINE", false},
      {"", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Cut to 60 characters so that the very long address does not flood a failure message.
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(Application::OpenURL(c.url), c.opens);
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(Application::OpenedUrls(), expected);  // headless: recorded, not opened
  // One warning for each of the 12 cases marked false, the empty address included.
  EXPECT_EQ(Log::Count("OpenURL refused", LogLevel::Warning), 12u);
  // The line break must appear as the four characters \x0a, so an address cannot start a log line
  // of its own.
  EXPECT_TRUE(Log::Contains("\\x0aFAKE LOG LINE", LogLevel::Warning));  // escaped in the log
  EXPECT_FALSE(Log::Contains("\nFAKE"));
  EXPECT_FALSE(DeviceModule::Current()->Launcher());
}

TEST(Screen, DescribesAPhoneUnlessSettingsOrADisplaySourceSayOtherwise) {
  {
    Harness h;
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(Screen::CurrentRefreshRate().Value(), 60.0);
  }
  {
    // The first harness has ended with its block, so these settings meet a fresh runtime. The rate
    // is kept as a fraction: 60000 / 1001 is about 59.94.
    HarnessOptions o;
    o.settings = {{"screen.width", "1536"},
                  {"screen.height", "2048"},
                  {"screen.dpi", "264"},
                  {"screen.refreshNumerator", "60000"},
                  {"screen.refreshDenominator", "1001"}};
    Harness h(o);
    EXPECT_EQ(Screen::Width(), 1536);
    EXPECT_EQ(Screen::Dpi(), 264.0f);
    EXPECT_NEAR(Screen::CurrentRefreshRate().Value(), 59.94, 0.001);

    struct Monitor : DisplaySource {
      DisplayInfo Read() const override { return {540, 960, 96.0f, {144, 1}}; }
    };
    // The source takes over at once in the running harness: the width changes from the settings'
    // 1536 to 540.
    DeviceModule::Current()->SetDisplaySource(std::make_unique<Monitor>());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::CurrentRefreshRate().numerator, 144u);
  }
}

TEST(DeviceServices, VibrationIsCountedAndLoggedAndTheVersionIsTheBuilds) {
  Harness h;
  Device::Vibrate();
  Device::Vibrate();
  EXPECT_EQ(Device::VibrationCount(), 2);
  EXPECT_EQ(Log::Count("vibrate"), 2u);
  EXPECT_STREQ(Application::Version(), FROSTLANE_VERSION);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  Application::SetTargetFrameRate(0);
  // Zero is not stored as a rate; it reads back as -1.
  EXPECT_EQ(Application::TargetFrameRate(), -1);
}

}  // namespace
