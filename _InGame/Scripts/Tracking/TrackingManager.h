// The game's one door to analytics: starts the SDK 1.5 s after launch (retrying every
// 0.5 s while it reports itself unavailable), keeps the user record, counts play time,
// reports the user properties "Day" and "Level", and sends one event per sender. Every
// sender does nothing until the SDK has started on a mobile build ("platform.mobile").
// Kept across scene loads.
#pragma once

#include <optional>
#include <string>

#include "_InGame/Scripts/Tracking/UserProperties.h"
#include "engine/core/Behaviour.h"
#include "engine/sdk/Analytics.h"

class TrackingManager : public engine::Behaviour {
  FL_OBJECT(TrackingManager)
 public:
  // The dependency check has reported the SDK available; never cleared.
  bool initKorvane = false;
  // None until the start-up makes or loads it.
  std::optional<::UserProperties> userProperties;

  static TrackingManager* GetInstance() { return instance.Get(); }

  bool isCanFire() const;

  void Init();
  // Sets the SDK user property `name` to `data` in decimal, when events can be sent.
  void UserProperties(const std::string& name, int data);

  void ActionBackHomeWhenPlayGame();
  void ActionBackHomeWhenPopupBuffItemRetryGameShowing();
  void ActionClickResetPlayerInGame();
  void ActionClickRetryWithItem(const std::string& nameItem);
  void ActionClickRetryNoItem();
  void ActionClickStartWithItem(const std::string& nameItem);
  void ActionClickStartNoItem();
  void ActionClickUnlockNewSkinWhenCompleteLevel();
  void ActionClickDoubleGold(int goldDouble);
  void ActionCompleteLevel(int levelCompleted);
  void ActionLossLevel(int levelLoss);
  void ActionBuySkinInShop(int idSkin, int price);
  void ActionWatchAdsToUnlockSkinInShop(int idSkin);
  void ActionReconnectNetwork();
  void ActionRateUs();
  void ActionUpdateNewVersion(const std::string& version);
  void ad_banner_collap_show();
  void ad_banner_collap_load_success();
  void ad_banner_collap_load_failed(const std::string& errorLoadCollap);
  void ad_banner_show(const std::string& netAds);
  void ad_inter_show(const std::string& netAds);
  void ad_open_show();
  void ad_reward_show(const std::string& netAds);
  void ad_native_show();
  void ad_native_show_failed();
  void RevenueReward(const std::string& NetworkName, const std::string& AdUnitIdentifier, const std::string& Revenue,
                     const std::string& Placement, const std::string& AdFormat);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartUp();
  // The play-time counter: one second a second, saved every fifth.
  engine::Routine CounterTime();
  engine::Routine CheckDataUser();
  engine::Routine InitAgain();
  void OnDependencies(engine::AnalyticsStatus status);
  // The stored record, or a fresh first-run one (also in place of a malformed one).
  void LoadOrCreateRecord();
  void RevenueDefault(const std::string& networkName, const std::string& adUnitIdentifier, const std::string& adFormat,
                      double revenue);

  static inline engine::Ref<TrackingManager> instance;
};
