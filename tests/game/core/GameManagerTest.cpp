/*
 * Runs the manager under simulated screens and settings and checks what it decides on waking: the
 * device class with its background, and the target frame rate. It also covers the version
 * comparison, the tap counter of the log console and the rule of a single instance. A test that
 * needs a manager first builds a Harness, which supplies the screen, the log and the object world,
 * and then adds the component. Because a second manager in the same runtime removes itself, each
 * screen case gets a Harness of its own.
 */
#include <gtest/gtest.h>

#include "_InGame/Scripts/Manager/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

HarnessOptions Screen(const char* width, const char* height, const char* dpi) {
  HarnessOptions o;
  o.settings = {{"screen.width", width}, {"screen.height", height}, {"screen.dpi", dpi}};
  return o;
}

// The component wakes inside AddComponent, so a surplus manager is already destroyed when this
// returns. Hold the result in a Ref where that can happen.
GameManager* Create() { return GameObject::Create("GameManager")->AddComponent<GameManager>(); }

// Phones under 7 inches of diagonal, tablets from 7 on; a screen with no physical size
// is taken for a tablet, the class the manager starts with.
TEST(GameManager, DeviceClassFromTheScreensDiagonal) {
  struct Case {
    const char *width, *height, *dpi;
    TypeDevice expected;
  };
  // The diagonal in pixels is divided by the density: 420 by 560 gives 700, and 700 / 100 is
  // exactly 7.0, a tablet; with 419 it is about 6.99, a phone.
  for (const Case& c : {Case{"1080", "2340", "420", TypeDevice::Phone},   // 6.1 in
                        Case{"1536", "2048", "324", TypeDevice::Tablet},  // 7.9 in
                        Case{"420", "560", "100", TypeDevice::Tablet},    // exactly 7.0 in
                        Case{"419", "560", "100", TypeDevice::Phone},     // just under
                        Case{"1080", "1920", "0", TypeDevice::Tablet},    // no density
                        Case{"1080", "1920", "-160", TypeDevice::Tablet}, Case{"0", "0", "420", TypeDevice::Tablet}}) {
    Harness h(Screen(c.width, c.height, c.dpi));
    GameObject* phoneBg = GameObject::Create("BgIphone");
    GameObject* tabletBg = GameObject::Create("BgTablet");
    GameObject* go = GameObject::Create("GameManager");
    // Kept inactive until both images are assigned; switching it on then wakes the manager, which
    // picks the background to show.
    go->SetActive(false);
    GameManager* game = go->AddComponent<GameManager>();
    game->bgIphone = phoneBg->AddComponent<Image>();
    game->bgTablet = tabletBg->AddComponent<Image>();
    go->SetActive(true);
    const std::string context = std::string(c.width) + "x" + c.height + " at " + c.dpi;
    EXPECT_EQ(game->typeDevice, c.expected) << context;
    EXPECT_EQ(phoneBg->ActiveSelf(), c.expected == TypeDevice::Phone) << context;
    EXPECT_EQ(tabletBg->ActiveSelf(), c.expected == TypeDevice::Tablet) << context;
  }
}

TEST(GameManager, FrameRateFollowsTheScreensRefreshRate) {
  HarnessOptions o;
  // 60000 / 1001 is about 59.94. The expected 59 shows that the rate is cut down, not rounded to
  // 60.
  o.settings = {{"screen.refreshNumerator", "60000"}, {"screen.refreshDenominator", "1001"}};
  Harness h(o);
  Create();
  EXPECT_TRUE(h.LogContains("Screen Refresh Rate: 59"));
  EXPECT_EQ(Application::TargetFrameRate(), 59);
}

TEST(GameManager, VersionComparison) {
  struct Case {
    const char *app, *announced;
    bool notOlder;
  };
  // Parts compare as numbers, so 1.9.0 is older than 1.10.0. A differing number of parts, or a
  // part that is empty, not a number or too large, counts as not older; a leading blank is
  // accepted.
  for (const Case& c : {Case{"1.2.0", "1.2.1", false}, Case{"1.2.1", "1.2.0", true}, Case{"1.2.0", "1.1.5", true},
                        Case{"1.2.0", "1.2.0", true}, Case{"1.9.0", "1.10.0", false}, Case{"1.2", "1.2.1", true},
                        Case{"1.2.0", "", true}, Case{"1.2.0", "1.2b.0", true}, Case{"1.2.0", "1..3", true},
                        Case{"1.2.0", "1.2.0.", true}, Case{"1.2.0", "1.2.99999999999999999999", true},
                        Case{"1.2.0", " 1.3.0", false}, Case{"1.2.0", "a.b.c", true}}) {
    EXPECT_EQ(GameManager::IsNotOlder(c.app, c.announced), c.notOlder) << c.app << " vs " << c.announced;
  }
  Harness h;
  GameManager* game = Create();
  h.Step();
  EXPECT_EQ(game->currentVersionApp, Application::Version());
  game->SetNewVersionApp("999.0.0");
  // False although a far higher version is announced: the answer is about the app being up to
  // date, not about an update being there.
  EXPECT_FALSE(game->IsNewVersion());
}

TEST(GameManager, TheTenthTapOpensTheLogConsole) {
  Harness h;
  GameManager* game = Create();
  GameObject* window = GameObject::Create("Window");
  GameObject* popup = GameObject::Create("Popup");
  window->SetActive(false);
  popup->SetActive(false);
  game->inGameDebugWindow = window;
  game->inGameDebugPopup = popup;
  for (int tap = 1; tap <= 11; ++tap) {
    game->OpenDebug();
    EXPECT_EQ(window->ActiveSelf(), tap == 10) << tap;
    EXPECT_EQ(popup->ActiveSelf(), tap >= 10) << tap;
    if (tap == 10) window->SetActive(false);  // the eleventh tap must not show it again
  }
}

TEST(GameManager, ALaterCopyGoesAtOnce) {
  Harness h;
  GameManager* first = Create();
  Ref<GameManager> copy = Create();
  EXPECT_FALSE(copy);
  EXPECT_EQ(GameManager::GetInstance(), first);
}

}  // namespace
