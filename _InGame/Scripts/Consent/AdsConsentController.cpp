#include "_InGame/Scripts/Consent/AdsConsentController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/Consent.h"

using namespace engine;

FL_REGISTER(AdsConsentController, Behaviour);
void AdsConsentController::Reflect(FieldBuilder<AdsConsentController>&) {}

namespace {
std::optional<std::string> MessageOf(const std::optional<ConsentError>& error) {
  return error ? std::optional<std::string>(error->message) : std::nullopt;
}
}  // namespace

AdsConsentController::Completion AdsConsentController::WithErrorPopup(Completion onComplete) {
  Ref<AdsConsentController> self(this);
  return [self, onComplete = std::move(onComplete)](std::optional<std::string> error) {
    if (!self) return;
    if (onComplete) onComplete(error);
    if (AdsConsentController* c = self.Get()) c->UpdateErrorPopup(error);
  };
}

bool AdsConsentController::GetRequireAds() const { return Consent::CanRequestAds(); }

void AdsConsentController::ResetConsentInformation() { Consent::Reset(); }

void AdsConsentController::GatherConsent(Completion onComplete) {
  Log::Info("Gathering consent.");
  // The player is not tagged as under the age of consent.
  const ConsentParams params{.underAgeOfConsent = false};
  Completion done = WithErrorPopup(std::move(onComplete));
  Ref<AdsConsentController> self(this);
  Consent::Update(params, [self, done](std::optional<ConsentError> updateError) {
    AdsConsentController* c = self.Get();
    if (!c) return;
    // Ads may be requested only when the consent stand-in says so; an unknown status
    // (a first update that failed) does not count as consent.
    c->CanRequestAds = Consent::CanRequestAds();
    const ConsentStatus status = Consent::Status();
    c->isRequireConsent = status == ConsentStatus::Required || status == ConsentStatus::Obtained;
    if (updateError) return done(updateError->message);
    if (c->CanRequestAds) return done(std::nullopt);
    Consent::LoadAndShowFormIfRequired([done](std::optional<ConsentError> formError) { done(MessageOf(formError)); });
  });
}

void AdsConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
  Log::Info("Showing privacy options form.");
  Completion done = WithErrorPopup(std::move(onComplete));
  // The form's load answer, form or error, only leads to the privacy options.
  Consent::LoadForm([done](std::shared_ptr<ConsentForm>, std::optional<ConsentError>) {
    Consent::ShowPrivacyOptionsForm([done](std::optional<ConsentError> error) { done(MessageOf(error)); });
  });
}
