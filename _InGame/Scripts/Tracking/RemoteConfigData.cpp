#include "_InGame/Scripts/Tracking/RemoteConfigData.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "_InGame/Scripts/Manager/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/WallClock.h"

using namespace engine;

FL_REGISTER(RemoteConfigData, Behaviour);
void RemoteConfigData::Reflect(FieldBuilder<RemoteConfigData>&) {}

namespace {

// Remote texts can be anything; a log line shows a bounded piece of them.
std::string Shown(const std::string& text) {
  constexpr size_t kMax = 80;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

std::string_view Trim(std::string_view s) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The key's value, or none when the service does not define it: such a key keeps the
// value it has rather than reading as an empty text.
std::optional<RemoteValue> Value(const char* key) {
  RemoteValue v = RemoteConfig::GetValue(key);
  if (v.Source() == RemoteValueSource::Static) {
    Log::Warning("Remote value \"{}\" is not set; it keeps its current value", key);
    return std::nullopt;
  }
  return v;
}

std::optional<bool> ReadBool(const char* key) {
  std::optional<RemoteValue> v = Value(key);
  if (!v) return std::nullopt;
  std::optional<bool> b = v->Bool();
  if (!b)
    Log::Error("Remote value \"{}\" = \"{}\" is not a true/false text; it keeps its current value", key,
               Shown(v->String()));
  return b;
}

}  // namespace

bool RemoteConfigData::ParseGroundList(const std::string& text, std::vector<int>& ids, std::string& error) {
  std::vector<int> out;
  std::string_view rest = text;
  if (!Trim(rest).empty()) {
    for (;;) {
      const size_t comma = rest.find(',');
      std::string_view piece = Trim(rest.substr(0, comma));
      if (piece.size() > 1 && piece[0] == '+' && piece[1] != '-') piece.remove_prefix(1);
      int id = 0;
      auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
      if (piece.empty()) {
        error = "an empty id";
        return false;
      }
      if (ec == std::errc::result_out_of_range) {
        error = "the id " + std::string(piece) + " is outside the 32-bit range";
        return false;
      }
      if (ec != std::errc() || end != piece.data() + piece.size()) {
        error = "\"" + Shown(std::string(piece)) + "\" is not a whole number";
        return false;
      }
      out.push_back(id);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  ids = std::move(out);
  return true;
}

void RemoteConfigData::Awake() {
  if (!_instance) {
    _instance = this;
    DontDestroyOnLoad(GetGameObject());
  } else if (_instance.Get() != this) {
    // A copy from a later load of the first scene goes at the end of the frame; its
    // fetch still runs and still hands the version to the game manager.
    Destroy(GetGameObject());
  }
  CheckRemoteConfigValues();
}

void RemoteConfigData::CheckRemoteConfigValues() { StartFetch("FetchComplete"); }

void RemoteConfigData::CheckRemoteConfigValuesAgain() { StartFetch("FetchCompleteAgain"); }

void RemoteConfigData::FetchAgainWhenHaveNetwork() { CheckRemoteConfigValuesAgain(); }

bool RemoteConfigData::CheckShowInterstitialAdsByIdGround(int id) const {
  return std::find(listIdGroundShowInterstitialAds.begin(), listIdGroundShowInterstitialAds.end(), id) !=
         listIdGroundShowInterstitialAds.end();
}

void RemoteConfigData::StartFetch(const char* label) {
  Log::Info("Fetching data...");
  Ref<RemoteConfigData> self = this;
  // A cache expiration of zero: cached values are never taken for fresh ones.
  RemoteConfig::Fetch(0, [self, label](bool) { FetchComplete(self, label); });
}

void RemoteConfigData::FetchComplete(Ref<RemoteConfigData> self, const char* label) {
  const RemoteConfigInfo info = RemoteConfig::Info();
  if (info.lastFetchStatus != FetchStatus::Success) {
    Log::Error("{} was unsuccessful\n{}: {}", label, "LastFetchStatus", FetchStatusName(info.lastFetchStatus));
    return;
  }
  // Whatever the activation says, the pass reads what the SDK then holds.
  RemoteConfig::Activate([self](bool) { ReadPass(self); });
}

void RemoteConfigData::ReadPass(Ref<RemoteConfigData> self) {
  Log::Info("Remote data loaded and ready for use. Last fetch time {}.",
            WallClock::ToIso8601(RemoteConfig::Info().fetchTime));
  // Every key is read; a bad value is logged with its key and that key alone keeps its
  // current value, so one typo on the service cannot switch the rest back to defaults.
  auto storeBool = [&self](const char* key, bool RemoteConfigData::*field) {
    std::optional<bool> b = ReadBool(key);
    if (b && self) self.Get()->*field = *b;
  };
  storeBool("isAdsAvailable", &RemoteConfigData::isAdsAvailable);
  if (std::optional<RemoteValue> v = Value("listIdGroundShowInterstitialAds")) {
    std::vector<int> ids;
    std::string error;
    if (!ParseGroundList(v->String(), ids, error))
      Log::Error("Remote value \"listIdGroundShowInterstitialAds\" = \"{}\": {}; it keeps its current value",
                 Shown(v->String()), error);
    else if (self)
      self->listIdGroundShowInterstitialAds = std::move(ids);
  }
  storeBool("isShowBannerCollapseWhenShowInterstitialAdsInGamePlay",
            &RemoteConfigData::isShowBannerCollapseWhenShowInterstitialAdsInGamePlay);
  storeBool("isReloadBannerAdsWhenShowBannerCollapseInGamePlay",
            &RemoteConfigData::isReloadBannerAdsWhenShowBannerCollapseInGamePlay);
  storeBool("isReloadNativeAdsWhenAtGamePlayScene", &RemoteConfigData::isReloadNativeAdsWhenAtGamePlayScene);

  std::optional<std::string> version;
  if (std::optional<RemoteValue> v = Value("newVersionApp")) version = v->String();
  if (version && self) self->newVersion = *version;
  if (!version && self) version = self->newVersion;
  if (version) {
    if (GameManager* game = GameManager::GetInstance())
      game->newVersionApp = *version;
    else
      Log::Warning("RemoteConfigData: no GameManager takes the newest version \"{}\"", Shown(*version));
  }
  if (self) {
    self->isGetDataConfigFromKorvane = true;
    const RemoteConfigData& r = *self;
    Log::Info(
        "Remote switches: isAdsAvailable={}, listIdGroundShowInterstitialAds=[{}], "
        "isShowBannerCollapseWhenShowInterstitialAdsInGamePlay={}, "
        "isReloadBannerAdsWhenShowBannerCollapseInGamePlay={}, "
        "isReloadNativeAdsWhenAtGamePlayScene={}, newVersionApp=\"{}\"",
        r.isAdsAvailable, fmt::join(r.listIdGroundShowInterstitialAds, ","),
        r.isShowBannerCollapseWhenShowInterstitialAdsInGamePlay, r.isReloadBannerAdsWhenShowBannerCollapseInGamePlay,
        r.isReloadNativeAdsWhenAtGamePlayScene, Shown(r.newVersion));
  }
}
