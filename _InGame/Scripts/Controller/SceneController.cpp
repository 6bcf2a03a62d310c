/*
 * Switches scenes behind one of two loading screens and covers the screen before an interstitial
 * ad. Each load method raises a shared busy flag, prepares its screen and hands over to a
 * coroutine, which holds the new scene back while the bar fills, then activates it and lowers the
 * flag. Every way out of those coroutines has to lower the flag, or all later loads are refused.
 * The ad cover does not consult the flag.
 */
#include "_InGame/Scripts/Controller/SceneController.h"

#include <algorithm>
#include <utility>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(SceneController, Behaviour);
void SceneController::Reflect(FieldBuilder<SceneController>& f) {
  f.Field("uiLoadSceneCanvas", &SceneController::uiLoadSceneCanvas)
      .Field("uiLoadPlayWithActionTapToStart", &SceneController::uiLoadPlayWithActionTapToStart)
      .Field("uiLoadInterstitialAds", &SceneController::uiLoadInterstitialAds)
      .Field("bgIphone", &SceneController::bgIphone)
      .Field("bgTablet", &SceneController::bgTablet)
      .Field("motusControllerIconLoadInterstitialAds", &SceneController::motusControllerIconLoadInterstitialAds)
      .Field("motusControllerIconLogo", &SceneController::motusControllerIconLogo)
      .Field("loadingBar", &SceneController::loadingBar)
      .Field("loadingBarWithActionTapToStart", &SceneController::loadingBarWithActionTapToStart)
      .Field("imgFade", &SceneController::imgFade);
}

namespace {

// A reference that is unset or whose object is gone is passed over silently.
void SetShown(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void SceneController::Awake() {
  // The load coroutines run on this component, so it has to outlive the scene they replace.
  DontDestroyOnLoad(GetGameObject());
  if (!instance) {
    instance = this;
  } else if (instance.Get() != this) {
    // A copy from a later load of the first scene goes before it starts.
    DestroyImmediate(GetGameObject());
  }
}

void SceneController::Start() {
  SetShown(uiLoadSceneCanvas, false);
  SetShown(uiLoadPlayWithActionTapToStart, false);
  SetShown(uiLoadInterstitialAds, false);
  const GameManager* game = GameManager::GetInstance();
  // Without a GameManager the device counts as not a phone, and the tablet background is shown.
  const bool phone = game && game->typeDevice == TypeDevice::Phone;
  SetShown(bgIphone, phone);
  SetShown(bgTablet, !phone);
}

void SceneController::SetBar(Slider* bar, float value) {
  // Callers may pass more than 1: a step of 2.0 over 1.9 gives about 1.05 and shows as a full bar.
  if (bar) bar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void SceneController::SetFadeAlpha(float alpha) {
  if (Image* img = imgFade.Get()) {
    Color c = img->GetColor();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    img->SetColor(c);
  }
}

// True means the caller must return at once; the refused request is dropped, not queued.
bool SceneController::RefuseSecondLoad(const std::string& nameScene) {
  if (!isLoading_) return false;
  Log::Error("SceneController: a scene is already loading; the request for '{}' is ignored", nameScene);
  return true;
}

// Undoes the tap-to-start screen for a load that failed before activation. IELoadScene cleans up
// after itself, since it uses another canvas and bar.
void SceneController::EndFailedLoad(const std::string& nameScene) {
  Scene* current = SceneManager::GetActiveScene();
  Log::Error("SceneController: scene '{}' could not be loaded; staying in '{}'", nameScene,
             current ? current->Name() : std::string("(none)"));
  if (Slider* bar = loadingBarWithActionTapToStart.Get()) bar->GetGameObject()->SetActive(false);
  SetFadeAlpha(0.0f);
  SetShown(uiLoadPlayWithActionTapToStart, false);
  isLoading_ = false;
}

void SceneController::LoadSceneWithOnlyShowLoadingBar(const std::string& nameScene) {
  if (RefuseSecondLoad(nameScene)) return;
  // Raised before the coroutine starts, so a second request during its opening waits is refused
  // too.
  isLoading_ = true;
  if (Slider* bar = loadingBarWithActionTapToStart.Get()) {
    bar->SetValue(0.0f);
    // The bar starts at zero size so that the coroutine can pop it up half a second later.
    bar->GetTransform()->SetLocalScale(Vector3(0.0f));
    bar->GetGameObject()->SetActive(true);
  }
  SetShown(uiLoadPlayWithActionTapToStart, true);
  StartCoroutine(IELoadSceneWithOnlyShowLoadingBar(nameScene));
}

// The name is taken by value: the coroutine runs on after the caller's string may be gone, and a
// reference would dangle.
Routine SceneController::IELoadSceneWithOnlyShowLoadingBar(std::string nameScene) {
  co_await WaitForSeconds{0.5f};
  if (Slider* bar = loadingBarWithActionTapToStart.Get())
    Tweens::Scale(bar->GetTransform(), Vector3(1.0f), 0.5f)->SetEase(Ease::OutBack);
  if (AdsController* ads = AdsController::GetInstance()) ads->LoadBannerCollap();
  co_await WaitForSeconds{1.0f};

  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(nameScene);
  load->SetAllowSceneActivation(false);
  // A held load stops at 0.9, so this ends once the scene is ready and 2 s have passed.
  float timer = 0.0f;
  while (!load->Failed() && (load->Progress() < 0.9f || timer < 2.0f)) {
    timer += 0.1f;
    // The bar moves only on some steps while the timer advances on each, so it goes in uneven
    // jumps and catches up at the next one. At timer 0.5 it would show about 0.26.
    if (Random::Range(0, 2) == 0) SetBar(loadingBarWithActionTapToStart.Get(), timer / 1.9f);
    co_await WaitForSeconds{0.1f};
  }
  // The wait also ends on failure, so this has to be settled before the fade and the activation.
  if (load->Failed()) {
    EndFailedLoad(nameScene);
    co_return;
  }
  // The last random draws may have left the bar short of full.
  SetBar(loadingBarWithActionTapToStart.Get(), 1.0f);

  // Seconds serve directly as alpha, so the fade to opaque takes one second; the clamp absorbs the
  // overshoot of the last frame.
  timer = 0.0f;
  for (;;) {
    timer += Time::DeltaTime();
    SetFadeAlpha(timer);
    if (timer >= 1.0f) break;
    co_await NextFrame{};
  }

  if (Slider* bar = loadingBarWithActionTapToStart.Get()) bar->GetGameObject()->SetActive(false);
  // Activation is allowed only once the fade image is opaque, so the change of scene happens
  // behind it.
  load->SetAllowSceneActivation(true);
  while (!load->IsDone()) co_await NextFrame{};
  // A scene that fails while it is built leaves the old one running: fade back to it.
  if (load->Failed()) Log::Error("SceneController: scene '{}' failed to activate; staying where we were", nameScene);

  // The same second in reverse: at timer 0.25 the alpha is 0.75. The flag drops only after this
  // fade, so requests made during it are still refused.
  timer = 0.0f;
  for (;;) {
    timer += Time::DeltaTime();
    SetFadeAlpha(1.0f - timer);
    if (timer >= 1.0f) break;
    co_await NextFrame{};
  }
  SetShown(uiLoadPlayWithActionTapToStart, false);
  isLoading_ = false;
}

void SceneController::LoadScene(const std::string& nameScene) {
  if (RefuseSecondLoad(nameScene)) return;
  isLoading_ = true;
  if (Slider* bar = loadingBar.Get()) bar->SetValue(0.0f);
  SetShown(uiLoadSceneCanvas, true);
  StartCoroutine(IELoadScene(nameScene));
}

Routine SceneController::IELoadScene(std::string nameScene) {
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(nameScene);
  load->SetAllowSceneActivation(false);
  float timer = 0.0f;
  // A held load never reports done, so this always ends on the timer, after 41 steps
  // (forty single-precision additions of 0.1 stay just below 4.0).
  while (!load->Failed() && !load->IsDone() && timer < 4.0f) {
    timer += 0.1f;
    // Dividing by 3.5 rather than 4 lets the bar fill before the wait ends; at timer 1.4 it would
    // show 0.4.
    if (Random::Range(0, 2) == 0) SetBar(loadingBar.Get(), timer / 3.5f);
    co_await WaitForSeconds{0.1f};
  }
  if (!load->Failed()) {
    SetBar(loadingBar.Get(), 1.0f);
    load->SetAllowSceneActivation(true);
    co_await WaitForEndOfFrame{};
  } else {
    Log::Error("SceneController: scene '{}' could not be loaded; staying where we were", nameScene);
  }
  // Success and failure both come through here, so a failed load leaves neither the cover nor the
  // flag behind.
  SetShown(uiLoadSceneCanvas, false);
  if (Slider* bar = loadingBar.Get()) bar->SetValue(0.0f);
  isLoading_ = false;
}

void SceneController::ShowUILoadInterstitialAds(float delay, Action action) {
  SetShown(uiLoadInterstitialAds, true);
  // Both icons grow to the first entry of their own scale lists; no action is passed, and any
  // earlier listeners are cleared.
  if (MotusController* icon = motusControllerIconLoadInterstitialAds.Get()) icon->Scale(0, Ease::OutBack);
  if (MotusController* logo = motusControllerIconLogo.Get()) logo->Scale(0, Ease::OutBack);
  StartCoroutine(IEShowUILoadInterstitialAds(delay, std::move(action)));
}

// The action is held by value across the delay, then moved into the closing step.
Routine SceneController::IEShowUILoadInterstitialAds(float delay, Action action) {
  const RemoteConfigData* remote = RemoteConfigData::GetInstance();
  if (remote && remote->isShowBannerCollapseWhenShowInterstitialAdsInGamePlay)
    if (AdsController* ads = AdsController::GetInstance()) ads->LoadBannerCollap();
  co_await WaitForSeconds{delay};
  // The closing action may run after a scene change: it holds a handle, not this.
  Ref<SceneController> self(this);
  // The cover goes first and the caller's action runs after it. That action sits outside the
  // handle test, so it runs even when this controller no longer exists.
  Action closing = [self, action = std::move(action)] {
    if (SceneController* sc = self.Get()) {
      if (MotusController* logo = sc->motusControllerIconLogo.Get()) logo->GetTransform()->SetLocalScale(Vector3(0.0f));
      if (MotusController* icon = sc->motusControllerIconLoadInterstitialAds.Get())
        icon->GetTransform()->SetLocalScale(Vector3(0.0f));
      SetShown(sc->uiLoadInterstitialAds, false);
    }
    if (action) action();
  };
  if (AdsController* ads = AdsController::GetInstance()) {
    ads->ShowInterstitialAd(std::move(closing));
  } else {
    Log::Error("SceneController: no AdsController in this run; the interstitial is skipped");
    // With no ads controller to hand the closing step to, it runs here, so the cover still goes
    // and the caller still gets its action.
    closing();
  }
}
