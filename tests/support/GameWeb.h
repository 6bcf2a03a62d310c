// What the game reaches over the network in the whole-game tests: the connectivity
// probe's page and the remote document, both on loopback. Offline, neither answers with
// a success. The document starts as the game ships it: ads on, an interstitial on
// landing on grounds 2 and 4, and this build's own version as the newest.
#pragma once

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Application.h"
#include "tests/support/LoopbackServer.h"

namespace testing_support {

class GameWeb {
 public:
  GameWeb() {
    server_.Routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = online ? 200 : 503;
    });
    server_.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      if (!online) {
        res.status = 503;
        return;
      }
      std::lock_guard lock(m_);
      res.set_content(document_.dump(), "application/json");
    });
  }
  void Publish(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_);
    document_[key] = value;
  }
  // The settings that point the game at this server, with time-outs of `timeoutSeconds`.
  std::vector<std::pair<std::string, std::string>> Settings(const std::string& timeoutSeconds) const {
    return {{"network.probeUrl", server_.Url("/probe")},
            {"network.probeTimeoutSeconds", timeoutSeconds},
            {"remoteConfig.url", server_.Url("/config")},
            {"remoteConfig.timeoutSeconds", timeoutSeconds}};
  }

  std::atomic<bool> online{true};
  // Requests the probe page has answered.
  std::atomic<int> probes{0};

 private:
  std::mutex m_;
  nlohmann::json document_ = {{"isAdsAvailable", "true"},
                              {"listIdGroundShowInterstitialAds", "2,4"},
                              {"isShowBannerCollapseWhenShowInterstitialAdsInGamePlay", "true"},
                              {"isReloadBannerAdsWhenShowBannerCollapseInGamePlay", "false"},
                              {"isReloadNativeAdsWhenAtGamePlayScene", "false"},
                              {"newVersionApp", engine::Application::Version()}};
  LoopbackServer server_;
};

}  // namespace testing_support
