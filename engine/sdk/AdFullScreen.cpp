/*
 * Takes a loaded ad through its single showing. ShowScreen checks the ad's state, then gives the
 * presenter a screen and callbacks; those come back through Raise, which queues the game's events
 * on the SDK module. shown_ is never cleared once set, and destroyed_ silences even events already
 * queued.
 */
#include "engine/sdk/AdFullScreen.h"

#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

AdFullScreen::AdFullScreen(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}

AdFullScreen::~AdFullScreen() = default;

bool AdFullScreen::CanShowAd() const {
  SdkModule* sdk = SdkModule::Current();
  return sdk && !shown_ && !destroyed_ && !sdk->GetPresenter().ScreenBusy();
}

void AdFullScreen::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // screenId_ is 0 before a show and after a close or failure, so an ad with no screen up has
  // nothing to dismiss.
  if (SdkModule* sdk = SdkModule::Current(); sdk && screenId_) sdk->GetPresenter().DismissScreen(screenId_);
}

void AdFullScreen::Raise(std::function<void(AdFullScreen&)> event) {
  SdkModule* sdk = SdkModule::Current();
  if (!sdk) return;
  // The event holds the ad alive until it ran, even if the game let it go meanwhile.
  sdk->Post([self = shared_from_this(), event = std::move(event)] {
    if (!self->destroyed_) event(*self);
  });
}

void AdFullScreen::ShowScreen(std::function<void()> onEarned) {
  SdkModule* sdk = SdkModule::Require(AdFormatName(format_));
  if (!sdk) return;
  // The screen's callbacks hold the ad alive while it is up, even if the game lets go.
  auto self = shared_from_this();
  auto fail = [self](int code, std::string message) {
    self->Raise([error = AdError{code, std::move(message)}](AdFullScreen& ad) { ad.OnFullScreenFailed.Invoke(error); });
  };
  if (destroyed_) return fail(kAdErrorNotReady, "The ad was destroyed.");
  if (shown_) return fail(kAdErrorAlreadyShown, "The ad has already been shown.");
  // Returns with shown_ still false, so the same ad can be tried again later.
  if (sdk->GetPresenter().ScreenBusy()) return fail(kAdErrorAnotherAdShowing, "Another full-screen ad is showing.");
  // Set before the failToOpen_ test, so an attempt that fails there uses the ad up too. CanShowAd
  // does not foresee that failure.
  shown_ = true;
  if (failToOpen_) return fail(kAdErrorInternal, *failToOpen_);

  HouseAdNetwork& network = sdk->GetNetwork();
  AdScreen screen;
  // Stored before the presenter is called, so a callback that fires inside ShowScreen can still
  // reset it to 0.
  screen.id = screenId_ = sdk->NewId();
  screen.format = format_;
  screen.unitId = unitId_;
  screen.creative = network.Creative();
  if (format_ == AdFormat::Rewarded) screen.rewardSeconds = network.RewardSeconds();

  AdScreenEvents events;
  events.opened = [self, paid = network.PaidValue()] {
    self->Raise([paid](AdFullScreen& ad) {
      ad.OnFullScreenOpened.Invoke();
      // A handler of the event before may have destroyed the ad, so the flag is tested again
      // between events.
      if (!ad.destroyed_) ad.OnImpression.Invoke();
      if (!ad.destroyed_) ad.OnPaid.Invoke(paid);
    });
  };
  events.failed = [self, fail](const std::string& message) {
    self->screenId_ = 0;
    fail(kAdErrorInternal, message);
  };
  events.clicked = [self] { self->Raise([](AdFullScreen& ad) { ad.OnClicked.Invoke(); }); };
  events.earned = [self, onEarned] {
    self->Raise([onEarned](AdFullScreen&) {
      if (onEarned) onEarned();
    });
  };
  events.closed = [self] {
    self->screenId_ = 0;
    self->Raise([](AdFullScreen& ad) { ad.OnFullScreenClosed.Invoke(); });
  };
  sdk->GetPresenter().ShowScreen(screen, std::move(events));
}

}  // namespace engine
