// A rewarded ad: a full-screen house ad with a countdown; watching it to the end earns
// the reward, which the callback given to Show receives before the ad closes. Closing
// early earns nothing.
#pragma once

#include "engine/sdk/AdFullScreen.h"

namespace engine {

class AdRewarded : public AdFullScreen {
 public:
  static constexpr AdFormat kFormat = AdFormat::Rewarded;
  using LoadCallback = std::function<void(std::shared_ptr<AdRewarded> ad, std::optional<AdError> error)>;
  // Answers once, on the main loop, with the loaded ad or the error.
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
  void Show(std::function<void(const AdReward&)> onReward);
  AdReward Reward() const { return reward_; }

 private:
  friend class AdFullScreen;
  explicit AdRewarded(std::string unitId);
  AdReward reward_;
};

}  // namespace engine
