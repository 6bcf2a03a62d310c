// The operators' remote switches: the master ads switch, the grounds that show an
// interstitial when the player lands on them, three banner and native-ad switches and
// the newest published version. Fetched once when the first scene is made (and again
// by the no-network popup when the network comes back before they were ever read);
// until then the in-code defaults below hold. Kept across scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class RemoteConfigData : public engine::Behaviour {
  FL_OBJECT(RemoteConfigData)
 public:
  // A read pass has stored every key; never set back to false.
  bool isGetDataConfigFromKorvane = false;
  bool isAdsAvailable = true;
  std::vector<int> listIdGroundShowInterstitialAds;
  bool isShowBannerCollapseWhenShowInterstitialAdsInGamePlay = true;
  bool isReloadBannerAdsWhenShowBannerCollapseInGamePlay = false;
  bool isReloadNativeAdsWhenAtGamePlayScene = false;
  // Three dot-separated numbers; empty until read.
  std::string newVersion;

  // Null before the first scene has run its creation steps.
  static RemoteConfigData* GetInstance() { return _instance.Get(); }

  // Fetches (no cached values taken), activates and reads every key.
  void CheckRemoteConfigValues();
  // The same, for the no-network popup once the network is back.
  void CheckRemoteConfigValuesAgain();
  void FetchAgainWhenHaveNetwork();
  bool CheckShowInterstitialAdsByIdGround(int id) const;

  // The ground-list reading: ids split at ",", blanks around each allowed, the empty
  // text an empty list. False with `error` set when a piece is empty, not a decimal
  // integer, or outside the 32-bit range.
  static bool ParseGroundList(const std::string& text, std::vector<int>& ids, std::string& error);

 protected:
  void Awake() override;

 private:
  // Fetch continuation; `self` may have gone meanwhile (a copy destroys itself at once),
  // and the version still reaches the game manager then.
  static void FetchComplete(engine::Ref<RemoteConfigData> self, const char* label);
  static void ReadPass(engine::Ref<RemoteConfigData> self);
  void StartFetch(const char* label);

  static inline engine::Ref<RemoteConfigData> _instance;
};
