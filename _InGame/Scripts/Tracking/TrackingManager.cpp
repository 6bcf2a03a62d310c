/*
 * Brings the analytics SDK up in steps and turns game calls into events. Start runs StartUp, whose
 * Init asks for the SDK's dependencies; the answer reaches OnDependencies, which either opens the
 * gate and loads the user record or tries again after a pause. Two routines run beside this, one
 * counting play time and one checking day and level, and both cope with a record that is not there
 * yet. The senders share one path, isCanFire and then Send, so an event raised before the gate
 * opens is lost, not queued.
 */
#include "_InGame/Scripts/Tracking/TrackingManager.h"

#include <vector>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(TrackingManager, Behaviour);
// No field is listed here, so the gate and the record start from their in-class defaults and not
// from scene data.
void TrackingManager::Reflect(FieldBuilder<TrackingManager>&) {}

namespace {

// Must stay equal to kKey in UserProperties.cpp: Save writes the record under that key and
// LoadOrCreateRecord reads it back under this one.
constexpr const char* kRecordKey = "properties";

// Whole numbers go out as text, so level 12 is sent as "12".
std::string Decimal(int value) { return std::to_string(value); }

// Events raised before the SDK started, or off a mobile build, are dropped.
void Send(bool canFire, const char* name, const std::vector<AnalyticsParam>& params = {}) {
  if (!canFire) return;
  if (params.empty())
    Analytics::LogEvent(name);
  else
    Analytics::LogEvent(name, params);
}

}  // namespace

void TrackingManager::Awake() {
  // The reference tests empty when no manager was ever set and also when the earlier one is gone,
  // so a new one can then take its place.
  if (!instance) {
    instance = this;
    DontDestroyOnLoad(GetGameObject());
  } else if (instance.Get() != this) {
    // A copy from a later load of the first scene goes at the end of the frame.
    Destroy(GetGameObject());
  }
}

void TrackingManager::Start() { StartTask(StartUp()); }

bool TrackingManager::isCanFire() const { return initKorvane && GameManager::IsMobilePlatform(); }

Routine TrackingManager::StartUp() {
  co_await Delay{1500};
  // The SDK may answer after Init returns, so the routines started next cannot count on a record.
  Init();
  StartTask(CounterTime());
  StartCoroutine(CheckDataUser());
}

void TrackingManager::Init() {
  if (!GameManager::IsMobilePlatform()) {
    // The engine-editor case: a blank record, and the SDK is never started.
    userProperties = ::UserProperties{};
    Log::Info("create new user");
    return;
  }
  // The SDK's progress messages are logged at the error level.
  Log::Error("Init korvane load");
  // The answer may come after this object is destroyed. The callback therefore holds a Ref and
  // tests it, where a plain this could dangle.
  Ref<TrackingManager> self = this;
  Analytics::CheckDependencies([self](AnalyticsStatus status) {
    if (TrackingManager* tracking = self.Get()) tracking->OnDependencies(status);
  });
}

void TrackingManager::OnDependencies(AnalyticsStatus status) {
  if (status != AnalyticsStatus::Available) {
    Log::Error("Could not resolve all Korvane dependencies: {}", AnalyticsStatusName(status));
    // InitAgain calls Init, which leads back here on another failure, so the retries go on without
    // a limit until the SDK is available.
    StartCoroutine(InitAgain());
    return;
  }
  // Must be set before the record is loaded: CheckDay and the first-run branch report "Day"
  // through UserProperties(), which drops the value while isCanFire() is false.
  initKorvane = true;
  Log::Error("Init korvane");
  LoadOrCreateRecord();
}

Routine TrackingManager::InitAgain() {
  co_await WaitForSeconds{0.5f};
  Init();
}

void TrackingManager::LoadOrCreateRecord() {
  if (PlayerPrefs::HasKey(kRecordKey)) {
    const std::string text = PlayerPrefs::GetString(kRecordKey);
    std::string error;
    // The leading :: is needed because inside this class the plain name UserProperties means the
    // method, not the record type.
    if (std::optional<::UserProperties> record = ::UserProperties::FromJson(text, error)) {
      userProperties = *record;
      // Runs on the member, not on the parsed copy, because it may change the date and the day
      // count.
      userProperties->CheckDay();
      return;
    }
    // The player goes on with a fresh record; the broken text stays readable beside it.
    const std::string aside = std::string(kRecordKey) + ".malformed";
    PlayerPrefs::SetString(aside, text);
    Log::Error("The stored user record \"{}\" is malformed ({}); it is kept as \"{}\" and a new record starts",
               kRecordKey, error, aside);
  }
  userProperties = ::UserProperties::FirstRun();
  // This is the method call that reports day 1. It matches the dayOpen of 1 set by FirstRun, as
  // CheckDay dates a new record without reporting.
  UserProperties("Day", 1);
  userProperties->Save();
}

Routine TrackingManager::CounterTime() {
  int step = 0;
  for (;;) {
    co_await Delay{1000};
    // Seconds before the record exists (the SDK not started yet) are not counted.
    if (!userProperties) continue;
    ++userProperties->timePlay;
    // Just the seconds added to the record advance step. If timePlay is 10 after a save, the next
    // save here comes at 15, so a sudden exit loses at most four counted seconds.
    if (++step == 5) {
      step = 0;
      userProperties->Save();
    }
  }
}

Routine TrackingManager::CheckDataUser() {
  // Gives the dependency check started by Init some time to deliver the record.
  co_await WaitForSeconds{0.5f};
  // No record yet: a record loaded later has its day checked as it loads.
  if (!userProperties) co_return;
  userProperties->CheckDay();
  // A missing "CurLevel" reads as 0. UpdateLevel ignores a value that is not above the stored
  // level, so this cannot lower it.
  userProperties->UpdateLevel(PlayerPrefs::GetInt("CurLevel", 0));
}

// The record's own changes arrive here through ReportProperty, so they pass the same gate as the
// events.
void TrackingManager::UserProperties(const std::string& name, int data) {
  if (!isCanFire()) return;
  Analytics::SetUserProperty(name, Decimal(data));
}

// --- senders ----------------------------------------------------------------------------

void TrackingManager::ActionBackHomeWhenPlayGame() { Send(isCanFire(), "action_back_home_when_play_game"); }
// The event name is shorter than the method name; this string is what the SDK receives.
void TrackingManager::ActionBackHomeWhenPopupBuffItemRetryGameShowing() { Send(isCanFire(), "action_back_home"); }
void TrackingManager::ActionClickResetPlayerInGame() { Send(isCanFire(), "action_click_reset_player_in_game"); }
void TrackingManager::ActionClickRetryWithItem(const std::string& nameItem) {
  Send(isCanFire(), "action_click_retry_with_item", {{"Item", nameItem}});
}
void TrackingManager::ActionClickRetryNoItem() { Send(isCanFire(), "action_click_retry_no_item"); }
void TrackingManager::ActionClickStartWithItem(const std::string& nameItem) {
  Send(isCanFire(), "action_click_start_with_item", {{"Item", nameItem}});
}
void TrackingManager::ActionClickStartNoItem() { Send(isCanFire(), "action_click_start_no_item"); }
void TrackingManager::ActionClickUnlockNewSkinWhenCompleteLevel() {
  Send(isCanFire(), "action_click_unlock_new_skin_when_complete_level");
}
void TrackingManager::ActionClickDoubleGold(int goldDouble) {
  Send(isCanFire(), "action_click_double_gold", {{"Gold Double", Decimal(goldDouble)}});
}
void TrackingManager::ActionCompleteLevel(int levelCompleted) {
  Send(isCanFire(), "action_complete_level", {{"Level Completed", Decimal(levelCompleted)}});
}
void TrackingManager::ActionLossLevel(int levelLoss) {
  Send(isCanFire(), "action_loss_level", {{"Level Loss", Decimal(levelLoss)}});
}
void TrackingManager::ActionBuySkinInShop(int idSkin, int price) {
  Send(isCanFire(), "action_buy_skin_in_shop", {{"ID Skin", Decimal(idSkin)}, {"Price", Decimal(price)}});
}
void TrackingManager::ActionWatchAdsToUnlockSkinInShop(int idSkin) {
  Send(isCanFire(), "action_watch_ads_to_unlock_skin_in_shop", {{"ID Skin", Decimal(idSkin)}});
}
void TrackingManager::ActionReconnectNetwork() { Send(isCanFire(), "action_reconnect_networks"); }
void TrackingManager::ActionRateUs() { Send(isCanFire(), "action_rate_us"); }
void TrackingManager::ActionUpdateNewVersion(const std::string& version) {
  Send(isCanFire(), "action_update_new_version", {{"version", version}});
}
void TrackingManager::ad_banner_collap_show() { Send(isCanFire(), "ad_banner_collap_show"); }
void TrackingManager::ad_banner_collap_load_success() { Send(isCanFire(), "ad_banner_collap_load_success"); }
void TrackingManager::ad_banner_collap_load_failed(const std::string& errorLoadCollap) {
  Send(isCanFire(), "ad_banner_collap_load_failed", {{"Error", errorLoadCollap}});
}
void TrackingManager::ad_banner_show(const std::string& netAds) {
  Send(isCanFire(), "ad_banner_show", {{"Net", netAds}});
}
void TrackingManager::ad_inter_show(const std::string& netAds) {
  Send(isCanFire(), "ad_inter_show", {{"Net", netAds}});
}
void TrackingManager::ad_open_show() { Send(isCanFire(), "ad_open_show"); }
void TrackingManager::ad_reward_show(const std::string& netAds) {
  Send(isCanFire(), "ad_reward_show", {{"Net", netAds}});
}
void TrackingManager::ad_native_show() { Send(isCanFire(), "ad_native_show"); }
void TrackingManager::ad_native_show_failed() { Send(isCanFire(), "ad_native_show_failed"); }

// Revenue is passed on as the caller's text, without parsing, and the currency is fixed, so the
// amount has to be in US dollars.
void TrackingManager::RevenueReward(const std::string& NetworkName, const std::string& AdUnitIdentifier,
                                    const std::string& Revenue, const std::string& Placement,
                                    const std::string& AdFormat) {
  Send(isCanFire(), "ad_impression_studio",
       {{"ad_platform", "orvex"},
        {"ad_source", NetworkName},
        {"ad_unit_name", AdUnitIdentifier},
        {"currency", "USD"},
        {"value", Revenue},
        {"placement", Placement},
        {"ad_format", AdFormat}});
}

void TrackingManager::RevenueDefault(const std::string& networkName, const std::string& adUnitIdentifier,
                                     const std::string& adFormat, double revenue) {
  Send(isCanFire(), "ad_impression",
       {{"ad_platform", "Orvex"},
        {"ad_source", networkName},
        {"ad_unit_name", adUnitIdentifier},
        {"ad_format", adFormat},
        {"value", revenue},
        {"currency", "USD"}});
}
