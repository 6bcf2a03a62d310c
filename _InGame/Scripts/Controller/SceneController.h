// Changes scenes behind a loading overlay and shows the short overlay that comes
// before an interstitial during a race. It sits in the first scene with its canvas and
// is kept across scene loads; everything reaches it through GetInstance().
//
// Every scene change the player causes takes the bar path: a loading bar pops in, the
// scene loads in the background with its activation held back, the screen fades to
// the opaque fade image, the new scene activates behind it and the image fades away.
// One load runs at a time; a scene that cannot be loaded ends the load, takes the
// overlay away and leaves the player where they were.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "_InGame/Scripts/Controller/MotusController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class SceneController : public engine::Behaviour {
  FL_OBJECT(SceneController)
 public:
  using Action = std::function<void()>;

  // Overlay of the plain path, holding loadingBar.
  engine::Ref<engine::GameObject> uiLoadSceneCanvas;
  // Overlay of the bar path, holding loadingBarWithActionTapToStart and imgFade.
  engine::Ref<engine::GameObject> uiLoadPlayWithActionTapToStart;
  // Overlay shown before an interstitial.
  engine::Ref<engine::GameObject> uiLoadInterstitialAds;
  engine::Ref<engine::GameObject> bgIphone;
  engine::Ref<engine::GameObject> bgTablet;
  engine::Ref<MotusController> motusControllerIconLoadInterstitialAds;
  engine::Ref<MotusController> motusControllerIconLogo;
  engine::Ref<engine::Slider> loadingBar;
  engine::Ref<engine::Slider> loadingBarWithActionTapToStart;
  // Only its alpha is driven.
  engine::Ref<engine::Image> imgFade;

  static SceneController* GetInstance() { return instance.Get(); }

  // The bar path: at least 0.5 + 1 + 2 + 1 + 1 s, plus the frames of the fades and of
  // the activation. Ignored (logged) while another load runs.
  void LoadSceneWithOnlyShowLoadingBar(const std::string& nameScene);
  // The plain path: 41 steps of 0.1 s whatever the scene. Ignored while another load runs.
  void LoadScene(const std::string& nameScene);
  // Shows the overlay, then after `delay` seconds an interstitial, then runs `action`
  // (when given) once the ad closes, or at once when none can be shown.
  void ShowUILoadInterstitialAds(float delay, Action action);

  // A load of either path is running.
  bool IsLoading() const { return isLoading_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine IELoadScene(std::string nameScene);
  engine::Routine IELoadSceneWithOnlyShowLoadingBar(std::string nameScene);
  engine::Routine IEShowUILoadInterstitialAds(float delay, Action action);
  // True (with the error logged) when a load is already running.
  bool RefuseSecondLoad(const std::string& nameScene);
  // Logs a load that failed and takes the bar path's overlay away.
  void EndFailedLoad(const std::string& nameScene);
  void SetFadeAlpha(float alpha);
  static void SetBar(engine::Slider* bar, float value);

  static inline engine::Ref<SceneController> instance;
  bool isLoading_ = false;
};
