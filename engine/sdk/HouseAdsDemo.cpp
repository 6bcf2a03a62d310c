/*
 * Runs a tour of the ads as one coroutine: Start launches Run, which settles consent, initialises
 * the ad service, puts up a banner and then loops over full-screen ads without end. GatherConsent
 * and LoadAd turn callback-style calls into awaitable tasks, so each step starts after the one
 * before it has answered. Only the banner is kept in a member, because OnDestroy has to reach it;
 * a full-screen ad is a local of its round.
 */
#include "engine/sdk/HouseAdsDemo.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/AwaitCallback.h"
#include "engine/sdk/AdBanner.h"
#include "engine/sdk/AdInterstitial.h"
#include "engine/sdk/AdRewarded.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Consent.h"

namespace engine {

FL_REGISTER(HouseAdsDemo, Behaviour);
void HouseAdsDemo::Reflect(FieldBuilder<HouseAdsDemo>& f) {
  f.Field("pauseSeconds", &HouseAdsDemo::pauseSeconds).Field("bannerWidth", &HouseAdsDemo::bannerWidth);
}

void HouseAdsDemo::Start() { StartCoroutine(Run()); }

void HouseAdsDemo::OnDestroy() {
  // Still null when the object goes away before Run has got past consent and initialisation.
  if (banner_) banner_->Destroy();
}

namespace {
// Loads one full-screen ad of type Ad; null (logged) when the load failed.
template <class Ad>
Task<std::shared_ptr<Ad>> LoadAd(const std::string& unitId, AdRequest request) {
  return AwaitCallback<std::shared_ptr<Ad>>([unitId, request](std::function<void(std::shared_ptr<Ad>)> done) {
    Ad::Load(unitId, request, [done](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
      if (error) Log::Warning("house ads: {} failed to load: {}", AdFormatName(Ad::kFormat), error->ToString());
      // Called after a failure too, so the awaiting routine resumes; Run takes a null ad as the
      // sign to skip the round.
      done(ad);
    });
  });
}
}  // namespace

namespace {
// Asks for consent when this player must be asked and has not answered yet; true when
// the question was settled (answered now or earlier, or not needed).
Task<bool> GatherConsent() {
  return AwaitCallback<bool>([](std::function<void(bool)> done) {
    Consent::Update({}, [done](std::optional<ConsentError> error) {
      if (error) {
        Log::Warning("house ads: consent update failed: {}", error->message);
        // Returning here skips the form, so done is called once on either path.
        return done(false);
      }
      Consent::LoadAndShowFormIfRequired([done](std::optional<ConsentError> formError) {
        if (formError) Log::Warning("house ads: consent form failed: {}", formError->message);
        done(!formError);
      });
    });
  });
}
}  // namespace

Routine HouseAdsDemo::Run() {
  // As the game does: the consent question before any ad.
  bool settled = co_await GatherConsent();
  Log::Info("house ads: consent {} ({})", settled ? "settled" : "not settled", ConsentStatusName(Consent::Status()));
  // Set before any ad exists: the closed flag below is a plain bool, written by ad handlers and
  // polled by this routine without a lock.
  AdService::SetEventsOnMainThread(true);
  co_await AwaitCallback<AdInitStatus>([](std::function<void(AdInitStatus)> done) {
    AdService::Initialize([done](const AdInitStatus& s) { done(s); });
  });
  Log::Info("house ads: ready");
  AdRequest request{.keywords = {Settings::GetString("ads.keyword")}};
  banner_ = AdBanner::Create(Settings::GetString("ads.bannerUnitId"), AdSize::AnchoredAdaptive(bannerWidth),
                             AdPosition::Bottom);
  // Added before Load, so a quick answer cannot be missed.
  banner_->OnLoaded.Add([] { Log::Info("house ads: banner shown"); });
  banner_->Load(request);

  for (int round = 0;; ++round) {
    co_await WaitForSeconds{pauseSeconds};
    // Shared with the ad's handlers, which may outlive this routine.
    auto closed = std::make_shared<bool>(false);
    // Rounds 0, 2, 4 show an interstitial, rounds 1, 3, 5 a rewarded ad. A failed load also uses
    // up its round, so the other format is tried after the next pause.
    if (round % 2 == 0) {
      auto ad = co_await LoadAd<AdInterstitial>(Settings::GetString("ads.interstitialUnitId"), request);
      if (!ad) continue;
      ad->OnFullScreenClosed.Add([closed] { *closed = true; });
      // A failed showing must end the wait as well, or the loop would stop at this round.
      ad->OnFullScreenFailed.Add([closed](const AdError&) { *closed = true; });
      Log::Info("house ads: showing an interstitial");
      ad->Show();
      co_await WaitUntil{[closed] { return *closed; }};
    } else {
      auto ad = co_await LoadAd<AdRewarded>(Settings::GetString("ads.rewardedUnitId"), request);
      if (!ad) continue;
      ad->OnFullScreenClosed.Add([closed] { *closed = true; });
      ad->OnFullScreenFailed.Add([closed](const AdError&) { *closed = true; });
      Log::Info("house ads: showing a rewarded ad");
      // The reward is only logged; the wait below ends on closing or failure, not on earning.
      ad->Show([](const AdReward& r) { Log::Info("house ads: earned {} x{}", r.type, r.amount); });
      co_await WaitUntil{[closed] { return *closed; }};
    }
    Log::Info("house ads: closed");
  }
}

}  // namespace engine
