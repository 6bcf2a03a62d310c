/*
 * Two routes lead to one guarded start of the ads. Start tries at once when stored consent allows
 * it and then gathers consent regardless, and the answer may try again; the first try that finds
 * an AdsController sets a static flag, at which the other stops. Without a consent controller
 * neither route runs.
 */
#include "_InGame/Scripts/Consent/AdsInitController.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Consent.h"

using namespace engine;

FL_REGISTER(AdsInitController, Behaviour);
void AdsInitController::Reflect(FieldBuilder<AdsInitController>& f) {
  f.Field("_consentController", &AdsInitController::_consentController);
}

// The handle tests empty once the controller it was started for is gone, and the flag is then
// cleared before it is read.
std::optional<bool> AdsInitController::IsInitialized() {
  if (!_initializedFor) _isInitialized.reset();
  return _isInitialized;
}

void AdsInitController::Start() {
  AdService::SetEventsOnMainThread(true);
  AdsConsentController* consent = _consentController.Get();
  if (!consent) {
    Log::Error("AdsInitController on '{}' has no consent controller: ads stay off", GetGameObject()->Name());
    return;
  }
  // Consent stored at an earlier launch already allows ads.
  if (consent->GetRequireAds()) InitializeAds();
  InitializeAdsConsent();
}

void AdsInitController::InitializeAds() {
  // At most once per run, also when this component is made again.
  if (IsInitialized()) return;
  AdsController* ads = AdsController::GetInstance();
  if (!ads) {
    Log::Error("AdsInitController: no AdsController in the first scene; ads stay off");
    return;
  }
  // Set only once a controller is found, so a try without one leaves no flag and the consent
  // answer can try again. From here the flag holds false, which already blocks a second start: the
  // test above asks whether a value is present, not whether it is true.
  _initializedFor = ads;
  _isInitialized = false;
  // A controller whose InitMobileAds has already run only loads its formats again, without another
  // SDK initialisation.
  if (ads->isVintrelInited) {
    Log::Error("load open ads.");
    ads->InitMobileAds();
  } else {
    AdService::SetEventsOnMainThread(true);
    AdService::Initialize([](const AdInitStatus&) {
      if (AdsController* c = AdsController::GetInstance()) c->InitMobileAds();
      Log::Info("Vintrel initialization complete.");
      _isInitialized = true;
    });
  }
  _isInitialized = true;
}

void AdsInitController::InitializeAdsConsent() {
  Log::Info("Vintrel gathering consent.");
  AdsConsentController* consent = _consentController.Get();
  if (!consent) return;
  // The answer may come after this component is gone, so it holds a handle and does nothing when
  // that is empty.
  Ref<AdsInitController> self(this);
  consent->GatherConsent([self](std::optional<std::string> error) {
    AdsInitController* init = self.Get();
    AdsConsentController* c = init ? init->_consentController.Get() : nullptr;
    if (!c) return;
    if (error) {
      Log::Error("Failed to gather consent with error: {}", *error);
    } else {
      // The stand-in's answer after the form, not a blanket yes.
      c->CanRequestAds = c->GetRequireAds();
      Log::Info("Vintrel consent updated: {}", ConsentStatusName(Consent::Status()));
    }
    // An error does not decide this alone, since the consent update sets CanRequestAds before it
    // reports one. If the update fails but stored consent still allows ads, the value is true and
    // they start; if the form fails, it was false before the form and they stay off.
    if (c->CanRequestAds) init->InitializeAds();
  });
}

void AdsInitController::OpenPrivacyOptions() {
  AdsConsentController* consent = _consentController.Get();
  if (!consent) {
    Log::Error("AdsInitController: no consent controller; the privacy options cannot be shown");
    return;
  }
  consent->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
    if (error)
      Log::Error("Failed to show consent privacy form with error: {}", *error);
    else
      Log::Info("Privacy form opened successfully.");
  });
}

void AdsInitController::OpenAdInspector() {
  Log::Info("Opening ad Inspector.");
  AdService::OpenInspector([](std::optional<AdError> error) {
    if (error)
      Log::Info("Ad Inspector failed to open with error: {}", error->ToString());
    else
      Log::Info("Ad Inspector opened successfully.");
  });
}
