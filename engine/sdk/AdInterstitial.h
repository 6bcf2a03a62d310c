// An interstitial: a full-screen house ad shown between moments of play, closed with its button.
#pragma once

#include "engine/sdk/AdFullScreen.h"

namespace engine {

class AdInterstitial : public AdFullScreen {
 public:
  static constexpr AdFormat kFormat = AdFormat::Interstitial;
  using LoadCallback = std::function<void(std::shared_ptr<AdInterstitial> ad, std::optional<AdError> error)>;
  // Answers once, on the main loop, with the loaded ad or the error.
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
  void Show() { ShowScreen(nullptr); }

 private:
  friend class AdFullScreen;
  explicit AdInterstitial(std::string unitId) : AdFullScreen(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace engine
