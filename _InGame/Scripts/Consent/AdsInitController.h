// Starts the ads: makes the ads stand-in raise its events on the main loop, initialises
// it at once when consent stored at an earlier launch already allows ads, gathers
// consent in every case and initialises after it otherwise. The initialisation runs
// once per run of the game and ends in AdsController::InitMobileAds.
#pragma once

#include <optional>

#include "_InGame/Scripts/Consent/AdsConsentController.h"
#include "engine/core/Behaviour.h"

class AdsController;

class AdsInitController : public engine::Behaviour {
  FL_OBJECT(AdsInitController)
 public:
  engine::Ref<AdsConsentController> _consentController;

  // Shows the privacy-options form; the settings popup calls it.
  void OpenPrivacyOptions();
  // The ads stand-in has no inspector: this logs its answer. Nothing calls it.
  void OpenAdInspector();

  // No value: the initialisation has not started in this run; false while the start
  // call runs, true after it.
  static std::optional<bool> IsInitialized();

 protected:
  void Start() override;

 private:
  void InitializeAds();
  void InitializeAdsConsent();

  static inline std::optional<bool> _isInitialized;
  // The run the flag belongs to: the ads controller it started. A later run (tests
  // make many in one process) finds this empty and starts afresh.
  static inline engine::Ref<AdsController> _initializedFor;
};
