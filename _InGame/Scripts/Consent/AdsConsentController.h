// Wraps the consent stand-in for the ads start-up: updates the consent information,
// shows the consent form when one is required, shows the privacy-options form on
// request, and publishes whether ads may be requested and whether consent applies to
// this player (the settings popup then offers the privacy options).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

class AdsConsentController : public engine::Behaviour {
  FL_OBJECT(AdsConsentController)
 public:
  // Receives the error's message, or no value on success.
  using Completion = std::function<void(std::optional<std::string> error)>;

  // Ads may be requested: the consent stand-in's own answer after each update.
  bool CanRequestAds = false;
  // Consent applies to this player (status Required or Obtained).
  bool isRequireConsent = false;

  void GatherConsent(Completion onComplete);
  void ShowPrivacyOptionsForm(Completion onComplete);
  // Forgets the stored consent; nothing in the game calls it.
  void ResetConsentInformation();
  // The consent stand-in's can-request-ads answer.
  bool GetRequireAds() const;

  // Hooks for a privacy button and an error popup; the game shows neither.
  void UpdatePrivacyButton() {}
  void UpdateErrorPopup(const std::optional<std::string>& /*error*/) {}

 private:
  // `onComplete`, then UpdateErrorPopup with the same message; neither runs once this
  // component is gone.
  Completion WithErrorPopup(Completion onComplete);
};
