// Presents house ads with no screen. Automatic by default: a screen opens at once, a
// rewarded ad earns its reward when its countdown ends, the viewer closes the screen
// after "ads.house.closeSeconds" (rewarded: not before the countdown), an expanded
// banner collapses after "ads.house.collapseSeconds", and the consent dialog is answered
// as "consent.headlessAnswer" says ("accept", "decline", or "none" to leave it open).
// Tests switch automation off and drive everything themselves. Standing in for a
// missing on-screen presenter (`answersConsent` false), it never answers consent for a
// player who was not asked.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/sdk/AdPresenter.h"

namespace engine {

class HeadlessAdPresenter : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(bool answersConsent = true);  // reads the settings
  // The headless presenter of the running SDK module, or null.
  static HeadlessAdPresenter* Current();

  void SetAutomatic(bool automatic) { automatic_ = automatic; }
  bool Automatic() const { return automatic_; }

  // The full-screen ad up now (shown or waiting to open), or null.
  const AdScreen* Screen() const { return screen_ ? &screen_->screen : nullptr; }
  bool ScreenOpen() const { return screen_ && screen_->open; }
  // Drives the screen as a player would; each does nothing when it does not apply.
  void Open();
  void FailToOpen(const std::string& message);
  void Click();
  void Earn();
  void Close();

  std::vector<BannerStrip> VisibleBanners() const;
  const BannerStrip* Banner(int id) const;
  void ClickBanner(int id);
  void CollapseBanner(int id);

  const ConsentDialog* Dialog() const { return dialog_ ? &dialog_->dialog : nullptr; }
  void AnswerConsent(bool accept);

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
    bool open = false;
    bool earned = false;
    double openedAt = 0;
  };
  struct ShownBanner {
    BannerStrip strip;
    BannerEvents events;
    bool visible = true;
    double expandedAt = -1;  // below 0: not yet seen expanded by a tick
  };
  struct OpenDialog {
    ConsentDialog dialog;
    std::function<void(bool)> answer;
  };

  bool automatic_ = true;
  double closeSeconds_;
  double collapseSeconds_;
  std::optional<bool> consentAnswer_;
  std::optional<ShownScreen> screen_;
  std::map<int, ShownBanner> banners_;
  std::optional<OpenDialog> dialog_;
};

}  // namespace engine
