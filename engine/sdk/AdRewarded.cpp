/*
 * Adds a reward to the full-screen ad: it is read from the network at construction, kept in
 * reward_, and handed to the game's callback when ShowScreen reports the countdown complete.
 */
#include "engine/sdk/AdRewarded.h"

namespace engine {

AdRewarded::AdRewarded(std::string unitId) : AdFullScreen(AdFormat::Rewarded, std::move(unitId)) {
  if (HouseAdNetwork* network = HouseAdNetwork::Current()) reward_ = network->Reward();
}

void AdRewarded::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
  LoadAs<AdRewarded>(AdFormat::Rewarded, unitId, request, std::move(done));
}

void AdRewarded::Show(std::function<void(const AdReward&)> onReward) {
  ShowScreen([onReward, reward = reward_] {
    if (onReward) onReward(reward);
  });
}

}  // namespace engine
