// The seam between the SDK stand-ins and the screen: full-screen house-ad screens with
// their close button (and a rewarded ad's countdown), the banner strips, and the
// consent dialog. A headless run presents through HeadlessAdPresenter; a window through
// UiAdPresenter, on the UI layer. The presenter reports what the player does through the
// callbacks it is given; the SDK turns them into ad events on the main loop.
#pragma once

#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/HouseAdNetwork.h"

namespace engine {

struct AdScreen {
  int id = 0;
  AdFormat format = AdFormat::Interstitial;  // Banner: the landing screen after a banner tap
  std::string unitId;
  HouseCreative creative;
  double rewardSeconds = 0;  // rewarded: the countdown before the reward is earned
};

// Exactly one of failed or opened follows a ShowScreen; after opened, clicked and earned
// may come, and closed ends the screen.
struct AdScreenEvents {
  std::function<void()> opened;
  std::function<void(const std::string& message)> failed;
  std::function<void()> clicked;
  std::function<void()> earned;
  std::function<void()> closed;
};

struct BannerStrip {
  int id = 0;
  AdPosition position = AdPosition::Bottom;
  AdSize size;
  HouseCreative creative;
  bool expanded = false;  // a collapsible banner shows expanded over the game until collapsed
};

struct BannerEvents {
  std::function<void()> clicked;
  std::function<void()> collapsed;
};

struct ConsentDialog {
  std::string title;
  std::string message;
  std::string accept;
  std::string decline;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;

  // Puts a full-screen house ad over the game.
  virtual void ShowScreen(const AdScreen& screen, AdScreenEvents events) = 0;
  // Takes the screen away without further events (its ad was destroyed).
  virtual void DismissScreen(int id) = 0;
  virtual bool ScreenBusy() const = 0;

  // Shows a banner strip, or updates the one with that id.
  virtual void ShowBanner(const BannerStrip& strip, BannerEvents events) = 0;
  virtual void HideBanner(int id) = 0;
  virtual void RemoveBanner(int id) = 0;

  // Asks the player; `answer` receives true for accept.
  virtual void ShowConsentDialog(const ConsentDialog& dialog, std::function<void(bool accepted)> answer) = 0;

  // Once per frame, with the runtime's unscaled clock.
  virtual void Tick(double /*now*/) {}
};

}  // namespace engine
