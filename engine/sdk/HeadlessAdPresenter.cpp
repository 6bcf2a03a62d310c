/*
 * Plays the part of a screen in memory: one full-screen ad, banners by id and one consent dialog,
 * each kept with the callbacks its caller passed. Open, Earn, Close and the like change that state
 * and raise the matching event. Tick calls the same methods on a timer while automation is on;
 * otherwise a test calls them directly. Where an ad or dialog ends with an event, its callback is
 * moved out and the state cleared first, so the callback can present the next one at once.
 */
#include "engine/sdk/HeadlessAdPresenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

namespace {
const SettingsDeclaration kSettings{{"ads.house.closeSeconds", SettingType::Number},
                                    {"ads.house.collapseSeconds", SettingType::Number},
                                    {"consent.headlessAnswer", SettingType::String}};
}  // namespace

HeadlessAdPresenter::HeadlessAdPresenter(bool answersConsent)
    : closeSeconds_(Settings::GetNumber("ads.house.closeSeconds", 3)),
      collapseSeconds_(Settings::GetNumber("ads.house.collapseSeconds", 6)) {
  // Leaves consentAnswer_ empty, and Tick answers a dialog only when it holds a value.
  if (!answersConsent) return;
  std::string answer = Settings::GetString("consent.headlessAnswer", "accept");
  if (answer == "accept" || answer == "decline") {
    consentAnswer_ = answer == "accept";
  } else if (answer != "none") {
    Log::Error("setting \"consent.headlessAnswer\" must be \"accept\", \"decline\" or \"none\"; the dialog stays open");
  }
}

HeadlessAdPresenter* HeadlessAdPresenter::Current() {
  SdkModule* sdk = SdkModule::Current();
  // The cast also gives null when the module runs another kind of presenter.
  return sdk ? dynamic_cast<HeadlessAdPresenter*>(&sdk->GetPresenter()) : nullptr;
}

void HeadlessAdPresenter::ShowScreen(const AdScreen& screen, AdScreenEvents events) {
  if (screen_) {
    if (events.failed) events.failed("Another full-screen ad is showing.");
    return;
  }
  // The ad only waits here; `opened` is raised by Open, from the next automatic Tick or from a
  // test.
  screen_ = ShownScreen{screen, std::move(events)};
}

void HeadlessAdPresenter::DismissScreen(int id) {
  // The id must match, so a late dismissal of an earlier ad leaves the current one up. No event is
  // raised.
  if (screen_ && screen_->screen.id == id) screen_.reset();
}

void HeadlessAdPresenter::Open() {
  if (!screen_ || screen_->open) return;
  screen_->open = true;
  // Tick subtracts this from its `now`, so both must come from the same clock.
  screen_->openedAt = SdkModule::Current() ? SdkModule::Current()->Now() : 0;
  if (screen_->events.opened) screen_->events.opened();
}

void HeadlessAdPresenter::FailToOpen(const std::string& message) {
  if (!screen_ || screen_->open) return;
  // With screen_ still set, a `failed` handler that shows another ad would be refused as busy.
  AdScreenEvents events = std::move(screen_->events);
  screen_.reset();
  if (events.failed) events.failed(message);
}

void HeadlessAdPresenter::Click() {
  if (ScreenOpen() && screen_->events.clicked) screen_->events.clicked();
}

void HeadlessAdPresenter::Earn() {
  if (!ScreenOpen() || screen_->screen.format != AdFormat::Rewarded || screen_->earned) return;
  screen_->earned = true;
  if (screen_->events.earned) screen_->events.earned();
}

void HeadlessAdPresenter::Close() {
  if (!ScreenOpen()) return;
  AdScreenEvents events = std::move(screen_->events);
  screen_.reset();
  if (events.closed) events.closed();
}

void HeadlessAdPresenter::ShowBanner(const BannerStrip& strip, BannerEvents events) {
  auto it = banners_.find(strip.id);
  if (it == banners_.end()) {
    banners_[strip.id] = ShownBanner{strip, std::move(events)};
    return;
  }
  // A collapsed strip clears the timer, so its next expansion gets the full time; replacing an
  // expanded strip with another expanded one lets the timer run on.
  if (!strip.expanded) it->second.expandedAt = -1;
  it->second.strip = strip;
  it->second.events = std::move(events);
  it->second.visible = true;
}

void HeadlessAdPresenter::HideBanner(int id) {
  // The entry stays in the map, so a later ShowBanner with this id updates it and makes it visible
  // again.
  if (auto it = banners_.find(id); it != banners_.end()) it->second.visible = false;
}

void HeadlessAdPresenter::RemoveBanner(int id) { banners_.erase(id); }

std::vector<BannerStrip> HeadlessAdPresenter::VisibleBanners() const {
  std::vector<BannerStrip> out;
  for (const auto& [id, b] : banners_)
    if (b.visible) out.push_back(b.strip);
  return out;
}

const BannerStrip* HeadlessAdPresenter::Banner(int id) const {
  auto it = banners_.find(id);
  return it != banners_.end() && it->second.visible ? &it->second.strip : nullptr;
}

void HeadlessAdPresenter::ClickBanner(int id) {
  auto it = banners_.find(id);
  if (it != banners_.end() && it->second.visible && it->second.events.clicked) it->second.events.clicked();
}

void HeadlessAdPresenter::CollapseBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end() || !it->second.strip.expanded) return;
  // Changed before the event, so the handler sees a collapsed strip and a repeated call does
  // nothing.
  it->second.strip.expanded = false;
  it->second.expandedAt = -1;
  if (it->second.events.collapsed) it->second.events.collapsed();
}

void HeadlessAdPresenter::ShowConsentDialog(const ConsentDialog& dialog, std::function<void(bool)> answer) {
  dialog_ = OpenDialog{dialog, std::move(answer)};
}

void HeadlessAdPresenter::AnswerConsent(bool accept) {
  if (!dialog_) return;
  auto answer = std::move(dialog_->answer);
  dialog_.reset();
  if (answer) answer(accept);
}

void HeadlessAdPresenter::Tick(double now) {
  if (!automatic_) return;
  if (screen_ && !screen_->open) Open();
  if (ScreenOpen()) {
    const bool rewarded = screen_->screen.format == AdFormat::Rewarded;
    const double watched = now - screen_->openedAt;
    if (rewarded && watched + 1e-9 >= screen_->screen.rewardSeconds) Earn();
    // The larger value keeps the ad open until its reward is due. With 3 seconds to close and a 5
    // second reward, a rewarded ad opened at 10 earns and closes at the first tick from 15, any
    // other ad at the first from 13. The 1e-9 absorbs rounding in the subtraction.
    double closeAfter = rewarded ? std::max(closeSeconds_, screen_->screen.rewardSeconds) : closeSeconds_;
    if (watched + 1e-9 >= closeAfter) Close();
  }
  // Ids are collected first because a `collapsed` handler may add or remove banners, which must
  // not happen during the loop over the map. CollapseBanner looks each id up again and skips one
  // that has gone.
  std::vector<int> collapse;
  for (auto& [id, b] : banners_) {
    if (!b.strip.expanded || !b.visible) continue;
    // The first tick that sees the banner expanded starts its time: seen at 20 with 6 seconds set,
    // it collapses at the first tick from 26.
    if (b.expandedAt < 0)
      b.expandedAt = now;
    else if (now - b.expandedAt + 1e-9 >= collapseSeconds_)
      collapse.push_back(id);
  }
  for (int id : collapse) CollapseBanner(id);
  if (dialog_ && consentAnswer_) AnswerConsent(*consentAnswer_);
}

}  // namespace engine
