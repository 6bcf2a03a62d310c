// Presents the house ads in a window, built from the engine's UI widgets on one overlay
// canvas that sits over every game canvas and survives scene loads ("HouseAds"):
//
//   HouseAds/Banners/Banner_<id>     a strip at the bottom (or top); tapping it is a click.
//                                    Expanded (collapsible), a tall panel with "Collapse".
//   HouseAds/Screens/Screen          the full-screen house ad: headline, body and "Action"
//                                    (the call to action, a click) in "Panel", and "Close";
//                                    a rewarded ad shows "Countdown" instead of "Close"
//                                    until the reward is earned
//   HouseAds/Dialogs/Consent         the consent question with "Panel/Accept" and
//                                    "Panel/Decline"
//
// Full-screen screens and the dialog lie on a backdrop that takes every touch, so the
// game under them gets none. A screen opens at the first frame after it was asked for;
// the countdown runs on the runtime's unscaled clock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/sdk/AdPresenter.h"

namespace engine {

class Text;

class UiAdPresenter : public AdPresenter {
 public:
  // Above any canvas of the game.
  static constexpr int kSortingOrder = 30000;

  UiAdPresenter();
  ~UiAdPresenter() override;

  void ShowScreen(const AdScreen& screen, AdScreenEvents events) override;
  void DismissScreen(int id) override;
  bool ScreenBusy() const override { return screen_.has_value(); }
  void ShowBanner(const BannerStrip& strip, BannerEvents events) override;
  void HideBanner(int id) override;
  void RemoveBanner(int id) override;
  void ShowConsentDialog(const ConsentDialog& dialog, std::function<void(bool)> answer) override;
  void Tick(double now) override;

 private:
  struct ShownScreen {
    AdScreen screen;
    AdScreenEvents events;
    Ref<GameObject> view;
    Ref<GameObject> close;
    Ref<Text> countdown;
    bool open = false;
    bool earned = false;
    double openedAt = 0;
  };
  struct ShownBanner {
    BannerStrip strip;
    BannerEvents events;
    Ref<GameObject> view;
    bool visible = true;
  };
  struct OpenDialog {
    ConsentDialog dialog;
    std::function<void(bool)> answer;
    Ref<GameObject> view;
  };

  // The overlay canvas and its three layers, made again if something destroyed them.
  Transform* Layer(const char* name);
  void BuildScreen(ShownScreen& s);
  void BuildBanner(ShownBanner& b);
  void BuildDialog(OpenDialog& d);
  void ClickScreen(int id);
  void CloseScreen(int id);
  void ClickBanner(int id);
  void CollapseBanner(int id);
  void Answer(bool accept);

  Ref<GameObject> root_;
  std::optional<ShownScreen> screen_;
  std::map<int, ShownBanner> banners_;
  std::optional<OpenDialog> dialog_;
};

}  // namespace engine
