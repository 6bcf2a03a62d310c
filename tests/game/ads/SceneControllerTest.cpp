#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

namespace {

// One frame of a bar-path load as the player sees it.
struct Frame {
  double t;
  bool overlay;
  float bar;
  float barScale;
  float alpha;
  bool newScene;
};

}  // namespace

class SceneLoading : public AdsTest {
 public:
  // A root object of the scene now active; it dies when another scene replaces it.
  Ref<GameObject> Marker() const {
    Scene* s = SceneManager::GetActiveScene();
    return s && !s->RootObjects().empty() ? Ref<GameObject>(s->RootObjects().front()) : Ref<GameObject>();
  }

  std::vector<Frame> RecordBarPath(double seconds) {
    Ref<GameObject> before = Marker();
    std::vector<Frame> frames;
    const double start = Now();
    while (Now() - start < seconds) {
      h.Step();
      Slider* bar = Scenes()->loadingBarWithActionTapToStart.Get();
      frames.push_back({Now() - start, Scenes()->uiLoadPlayWithActionTapToStart->ActiveSelf(), bar->Value(),
                        bar->GetTransform()->LocalScale().x, Scenes()->imgFade->GetColor().a, !before});
    }
    return frames;
  }
};

TEST_F(SceneLoading, FirstSceneHoldsTheControllerAndItsOverlaysHidden) {
  SceneController* sc = Scenes();
  EXPECT_FALSE(sc->uiLoadSceneCanvas->ActiveSelf());
  EXPECT_FALSE(sc->uiLoadPlayWithActionTapToStart->ActiveSelf());
  EXPECT_FALSE(sc->uiLoadInterstitialAds->ActiveSelf());
  WaitForHome();
  EXPECT_EQ(Scenes(), sc);  // kept across the load
  // The first scene again: its copy goes at once and the first stays registered.
  ASSERT_TRUE(h.LoadScene("SplashScene"));
  EXPECT_EQ(Scenes(), sc);
  h.Step();
  EXPECT_EQ(Scenes(), sc);
}

TEST_F(SceneLoading, BarPathTimeline) {
  WaitForHome();
  Scenes()->LoadSceneWithOnlyShowLoadingBar("HomeScene");
  EXPECT_TRUE(Scenes()->uiLoadPlayWithActionTapToStart->ActiveSelf());
  EXPECT_EQ(Scenes()->loadingBarWithActionTapToStart->Value(), 0.0f);
  EXPECT_EQ(Scenes()->loadingBarWithActionTapToStart->GetTransform()->LocalScale().x, 0.0f);
  EXPECT_TRUE(Scenes()->IsLoading());

  std::vector<Frame> frames = RecordBarPath(6.0);
  auto first = [&](auto pred) -> std::optional<Frame> {
    for (const Frame& f : frames)
      if (pred(f)) return f;
    return std::nullopt;
  };
  // The bar pops in from 0.5 s to 1 s.
  for (const Frame& f : frames) {
    if (f.t < 0.49) EXPECT_EQ(f.barScale, 0.0f) << f.t;
    if (f.t > 1.02 && f.t < 3.4) EXPECT_NEAR(f.barScale, 1.0f, 1e-4) << f.t;
    EXPECT_GE(f.bar, 0.0f);
    EXPECT_LE(f.bar, 1.0f);
  }
  // The load starts at 1.5 s and is held: the bar fills over at least 2 s, the fade
  // reaches opaque, and only then does the scene activate.
  auto fadeStart = first([](const Frame& f) { return f.alpha > 0.0f; });
  ASSERT_TRUE(fadeStart);
  EXPECT_NEAR(fadeStart->t, 3.5, 0.12);
  EXPECT_EQ(fadeStart->bar, 1.0f);
  auto activated = first([](const Frame& f) { return f.newScene; });
  ASSERT_TRUE(activated);
  EXPECT_NEAR(activated->t, 4.55, 0.1);
  // The frame before the new scene shows is fully faded; it appears behind the image.
  for (size_t i = 1; i < frames.size(); ++i)
    if (frames[i].newScene && !frames[i - 1].newScene) EXPECT_EQ(frames[i - 1].alpha, 1.0f);
  EXPECT_GT(activated->alpha, 0.95f);
  // The fade-out reveals the new scene; the overlay goes at its end.
  auto hidden = first([](const Frame& f) { return !f.overlay; });
  ASSERT_TRUE(hidden);
  EXPECT_NEAR(hidden->t, 5.55, 0.1);
  EXPECT_EQ(hidden->alpha, 0.0f);
  EXPECT_TRUE(hidden->newScene);
  EXPECT_FALSE(Scenes()->IsLoading());
  EXPECT_FALSE(Scenes()->loadingBarWithActionTapToStart->GetGameObject()->ActiveSelf());
  EXPECT_EQ(ActiveScene(), "HomeScene");
}

TEST_F(SceneLoading, SceneThatCannotLoadEndsTheLoadAndLeavesThePlayerWhereTheyWere) {
  WaitForHome();
  struct Case {
    const char* name;
    bool barPath;
  };
  for (const Case& c : {Case{"NoSuchScene", true}, Case{"NoSuchScene", false}}) {
    SCOPED_TRACE(c.barPath ? "bar path" : "plain path");
    Log::ClearCaptured();
    Ref<GameObject> home = Marker();
    if (c.barPath)
      Scenes()->LoadSceneWithOnlyShowLoadingBar(c.name);
    else
      Scenes()->LoadScene(c.name);
    ASSERT_TRUE(h.StepUntil([] { return !Scenes()->IsLoading(); }, 8.0));
    EXPECT_TRUE(Log::Contains("could not be loaded", LogLevel::Error));
    EXPECT_FALSE(Scenes()->uiLoadPlayWithActionTapToStart->ActiveSelf());
    EXPECT_FALSE(Scenes()->uiLoadSceneCanvas->ActiveSelf());
    EXPECT_EQ(Scenes()->imgFade->GetColor().a, 0.0f);
    EXPECT_TRUE(home);  // still in the same scene
    EXPECT_EQ(ActiveScene(), "HomeScene");
  }
  // A later load works.
  Ref<GameObject> home = Marker();
  Scenes()->LoadSceneWithOnlyShowLoadingBar("HomeScene");
  ASSERT_TRUE(h.StepUntil([] { return !Scenes()->IsLoading(); }, 8.0));
  EXPECT_FALSE(home);
}

TEST_F(SceneLoading, SecondRequestWhileLoadingIsIgnored) {
  WaitForHome();
  Scenes()->LoadSceneWithOnlyShowLoadingBar("HomeScene");
  h.StepSeconds(0.3);
  Scenes()->LoadSceneWithOnlyShowLoadingBar("SplashScene");
  Scenes()->LoadScene("SplashScene");
  EXPECT_EQ(Log::Count("the request for 'SplashScene' is ignored", LogLevel::Error), 2u);
  int changes = 0;
  Ref<GameObject> marker = Marker();
  for (int i = 0; i < 8 * 60; ++i) {
    h.Step();
    if (!marker) {
      ++changes;
      marker = Marker();
    }
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ActiveScene(), "HomeScene");
  EXPECT_FALSE(Scenes()->IsLoading());
}

TEST_F(SceneLoading, PlainPathLastsFortyOneSteps) {
  WaitForHome();
  Ref<GameObject> home = Marker();
  Scenes()->LoadScene("HomeScene");
  EXPECT_TRUE(Scenes()->uiLoadSceneCanvas->ActiveSelf());
  const double start = Now();
  ASSERT_TRUE(h.StepUntil([&] { return !home; }, 6.0));
  EXPECT_NEAR(Now() - start, 4.1, 0.1);
  h.Step();
  EXPECT_FALSE(Scenes()->uiLoadSceneCanvas->ActiveSelf());
  EXPECT_EQ(Scenes()->loadingBar->Value(), 0.0f);
  EXPECT_FALSE(Scenes()->IsLoading());
}

TEST_F(SceneLoading, InterstitialOverlayWithNoAdRunsTheActionAfterTheDelay) {
  int ran = 0;
  double ranAt = -1;
  const double start = Now();
  Scenes()->ShowUILoadInterstitialAds(1.0f, [&] {
    ++ran;
    ranAt = Now() - start;
  });
  EXPECT_TRUE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
  h.StepSeconds(0.9);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
  h.StepSeconds(0.3);
  EXPECT_EQ(ran, 1);
  EXPECT_NEAR(ranAt, 1.0, 0.05);
  EXPECT_FALSE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
  EXPECT_TRUE(Log::Contains("Interstitial ad vintrel not ready", LogLevel::Error));
  EXPECT_EQ(Scenes()->motusControllerIconLogo->GetTransform()->LocalScale().x, 0.0f);
}

// Scene files that cannot be read or built, beside a name that is in no list: each load
// ends with the overlay gone and the player where they were, and a later load works.
TEST(SceneLoadFaults, BrokenOrMissingScenesLeaveThePlayerWhereTheyWere) {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/sceneloading/assets";
  Harness h(o);
  ASSERT_TRUE(h.LoadScene("First"));
  h.Step();
  SceneController* sc = SceneController::GetInstance();
  ASSERT_NE(sc, nullptr);
  for (const char* name : {"Broken", "BadObject", "NoSuchScene"}) {
    SCOPED_TRACE(name);
    Log::ClearCaptured();
    sc->LoadSceneWithOnlyShowLoadingBar(name);
    ASSERT_TRUE(h.StepUntil([&] { return !sc->IsLoading(); }, 8.0));
    EXPECT_TRUE(Log::Contains("SceneController: scene '" + std::string(name), LogLevel::Error));
    EXPECT_FALSE(sc->uiLoadPlayWithActionTapToStart->ActiveSelf());
    EXPECT_EQ(sc->imgFade->GetColor().a, 0.0f);
    EXPECT_NE(h.Find("FirstMarker"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "First");
  }
  sc->LoadSceneWithOnlyShowLoadingBar("Next");
  ASSERT_TRUE(h.StepUntil([&] { return !sc->IsLoading(); }, 8.0));
  EXPECT_NE(h.Find("NextMarker"), nullptr);
  EXPECT_EQ(h.Find("FirstMarker"), nullptr);
}
