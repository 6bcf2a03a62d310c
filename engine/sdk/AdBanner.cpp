/*
 * Runs a banner ad from request to screen. Load asks the network, its answer stores the ad's
 * state, and Display hands a strip to the presenter once the banner is both loaded and visible.
 * Presenter callbacks come back through Clicked and Collapsed, and most events for the game go out
 * through Raise. Callbacks hold weak pointers, so a pending one neither keeps a banner alive nor
 * touches one that is gone.
 */
#include "engine/sdk/AdBanner.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

std::shared_ptr<AdBanner> AdBanner::Create(std::string unitId, AdSize size, AdPosition position) {
  // Shared ownership is needed from the start: weak_from_this gives an empty pointer without it,
  // and every callback would do nothing.
  return std::shared_ptr<AdBanner>(new AdBanner(std::move(unitId), size, position));
}

AdBanner::AdBanner(std::string unitId, AdSize size, AdPosition position)
    : id_(SdkModule::Current() ? SdkModule::Current()->NewId() : 0),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position) {}

// A banner the game lets go of leaves the screen with it.
AdBanner::~AdBanner() {
  // Destroy has already removed the strip in that case.
  if (destroyed_) return;
  if (SdkModule* sdk = SdkModule::Current()) sdk->GetPresenter().RemoveBanner(id_);
}

void AdBanner::Raise(std::function<void(AdBanner&)> event) {
  SdkModule* sdk = SdkModule::Current();
  if (!sdk) return;
  sdk->Post([weak = weak_from_this(), event = std::move(event)] {
    auto self = weak.lock();
    // Checked when the event runs, since the game may have destroyed the banner after it was
    // posted.
    if (self && !self->destroyed_) event(*self);
  });
}

void AdBanner::Load(const AdRequest& request) {
  SdkModule* sdk = SdkModule::Require("a banner");
  if (!sdk) return;
  HouseAdNetwork* network = &sdk->GetNetwork();
  if (destroyed_) {
    Log::Warning("a destroyed banner was asked to load; nothing happens");
    return;
  }
  // Numbers the requests so only the newest answer counts: after two loads the counter is 2, and a
  // late answer to request 1 is dropped.
  const uint64_t seq = ++loadSeq_;
  auto collapsible = request.extras.find("collapsible");
  const bool wantsCollapsible =
      collapsible != request.extras.end() && (collapsible->second == "top" || collapsible->second == "bottom");
  network->Serve(AdFormat::Banner, unitId_, request,
                 [weak = weak_from_this(), seq, wantsCollapsible](const HouseAdNetwork::Answer& answer) {
                   auto self = weak.lock();
                   if (!self || self->destroyed_ || seq != self->loadSeq_) return;
                   // A failure leaves the loaded state alone, so an ad from an earlier load stays
                   // usable.
                   if (answer.error) {
                     self->OnLoadFailed.Invoke(*answer.error);
                     return;
                   }
                   self->loaded_ = true;
                   self->info_ = answer.info;
                   self->collapsible_ = wantsCollapsible;
                   self->expanded_ = wantsCollapsible;
                   // Set before OnLoaded, whose handler may call Show; that Display then uses up
                   // the impression and the one below doesn't report it twice.
                   self->impressionDue_ = true;
                   self->OnLoaded.Invoke();
                   // The OnLoaded handler may have destroyed the banner.
                   if (!self->destroyed_) self->Display();
                 });
}

void AdBanner::Display() {
  SdkModule* sdk = SdkModule::Current();
  // A hidden banner returns here with its impression still due, so it is counted when Show first
  // displays it.
  if (!sdk || destroyed_ || !loaded_ || !visible_) return;
  BannerStrip strip{id_, position_, size_, sdk->GetNetwork().Creative(), expanded_};
  BannerEvents events;
  events.clicked = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Clicked();
  };
  events.collapsed = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Collapsed();
  };
  sdk->GetPresenter().ShowBanner(strip, std::move(events));
  if (impressionDue_) {
    // Cleared at the first display, so hiding and showing the same ad adds no second impression.
    impressionDue_ = false;
    // The expanded state is captured now because the strip may collapse before the event runs. Any
    // handler may destroy the banner, hence the check before each further event.
    Raise([paid = sdk->GetNetwork().PaidValue(), opened = expanded_](AdBanner& b) {
      b.OnImpression.Invoke();
      if (!b.destroyed_) b.OnPaid.Invoke(paid);
      if (opened && !b.destroyed_) b.OnFullScreenOpened.Invoke();
    });
  }
}

void AdBanner::Clicked() {
  // The click is reported even when no landing screen follows.
  Raise([](AdBanner& b) { b.OnClicked.Invoke(); });
  SdkModule* sdk = SdkModule::Current();
  // An expanded banner is its own full-screen content; another screen may be up.
  if (!sdk || expanded_ || landingScreen_ || sdk->GetPresenter().ScreenBusy()) return;
  AdScreen landing;
  // A non-zero id marks a landing screen as pending or open and holds back a second one.
  landing.id = landingScreen_ = sdk->NewId();
  landing.format = AdFormat::Banner;
  landing.unitId = unitId_;
  landing.creative = sdk->GetNetwork().Creative();
  AdScreenEvents events;
  events.opened = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Raise([](AdBanner& b) { b.OnFullScreenOpened.Invoke(); });
  };
  events.failed = [weak = weak_from_this()](const std::string&) {
    // Without this reset, later clicks would never open a landing screen again.
    if (auto self = weak.lock()) self->landingScreen_ = 0;
  };
  events.closed = [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->landingScreen_ = 0;
    self->Raise([](AdBanner& b) { b.OnFullScreenClosed.Invoke(); });
  };
  sdk->GetPresenter().ShowScreen(landing, std::move(events));
}

void AdBanner::Collapsed() {
  // A repeated collapse ends here, so the closed event isn't raised twice for one expansion.
  if (!expanded_) return;
  expanded_ = false;
  Raise([](AdBanner& b) { b.OnFullScreenClosed.Invoke(); });
}

void AdBanner::Show() {
  if (destroyed_) return;
  visible_ = true;
  Display();
}

void AdBanner::Hide() {
  if (destroyed_) return;
  visible_ = false;
  if (SdkModule* sdk = SdkModule::Current()) sdk->GetPresenter().HideBanner(id_);
}

void AdBanner::Destroy() {
  if (destroyed_) return;
  // Set before the presenter is called, so events that removal or dismissal sets off are dropped
  // by Raise.
  destroyed_ = true;
  SdkModule* sdk = SdkModule::Current();
  if (!sdk) return;
  sdk->GetPresenter().RemoveBanner(id_);
  if (landingScreen_) sdk->GetPresenter().DismissScreen(landingScreen_);
}

}  // namespace engine
