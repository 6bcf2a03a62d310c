// The local house-ad network that serves every ad load of the stand-in. Per format the
// settings say whether loads fill or fail (with code and message) and how long they
// take; a script of outcomes - from the settings' "script" lists or from a test - takes
// precedence, one outcome per load, until it runs out. Answers come on the main loop
// after their latency. House ads advertise the game itself.
//
// Settings (per format: banner, interstitial, rewarded, appOpen, native):
//   ads.house.<format>.fill, .latencySeconds, .failCode, .failMessage, .script
//   ads.house.initSeconds, rewardSeconds, rewardType, rewardAmount, paidMicros, currency,
//   headline, body, callToAction, advertiser
// A script entry is "fill", "fail", "never" (the load never answers), "failToOpen" (it
// fills, and showing it fails), or an object {"outcome": ..., "latencySeconds": ...,
// "code": ..., "message": ...}.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

namespace engine {

struct AdOutcome {
  enum class Kind { Fill, Fail, NeverAnswer, FailToOpen };
  Kind kind = Kind::Fill;
  double latencySeconds = -1;  // below 0: the format's latency
  int code = kAdErrorNoFill;   // Fail
  std::string message;         // Fail, FailToOpen; empty: the format's message

  static AdOutcome Fill(double latency = -1) { return {Kind::Fill, latency}; }
  static AdOutcome Fail(std::string message = {}, int code = kAdErrorNoFill) {
    return {Kind::Fail, -1, code, std::move(message)};
  }
  static AdOutcome NeverAnswer() { return {Kind::NeverAnswer}; }
  static AdOutcome FailToOpen(std::string message = {}) { return {Kind::FailToOpen, -1, 0, std::move(message)}; }
  // Reads a script entry; nullopt with `error` set when it is not one.
  static std::optional<AdOutcome> FromJson(const nlohmann::json& j, std::string& error);
};

// The words of the house ads.
struct HouseCreative {
  std::string headline;
  std::string body;
  std::string callToAction;
  std::string advertiser;
};

struct ServedRequest {
  AdFormat format;
  std::string unitId;
  AdRequest request;
};

class HouseAdNetwork {
 public:
  struct Answer {
    std::optional<AdError> error;           // set: the load failed
    std::optional<std::string> failToOpen;  // set: showing the ad will fail with this message
    AdResponseInfo info;
  };

  HouseAdNetwork();  // reads the settings
  static HouseAdNetwork* Current();

  // Answers one load on the main loop after its latency (or never, when scripted so).
  void Serve(AdFormat format, const std::string& unitId, const AdRequest& request,
             std::function<void(const Answer&)> answer);
  // Appends outcomes for the next loads of `format`.
  void Script(AdFormat format, std::vector<AdOutcome> outcomes);

  // Every load served so far, in order.
  const std::vector<ServedRequest>& Requests() const { return requests_; }
  size_t RequestCount(AdFormat format) const;
  // Loads that were scripted never to answer.
  size_t Unanswered() const { return unanswered_; }

  const HouseCreative& Creative() const { return creative_; }
  AdValue PaidValue() const { return paid_; }
  AdReward Reward() const { return reward_; }
  double InitSeconds() const { return initSeconds_; }
  double RewardSeconds() const { return rewardSeconds_; }

 private:
  struct Format {
    bool fill = true;
    double latency = 0.5;
    int failCode = kAdErrorNoFill;
    std::string failMessage = "No fill.";
    std::deque<AdOutcome> script;
  };
  Format& Of(AdFormat format) { return formats_[static_cast<size_t>(format)]; }

  std::array<Format, kAdFormatCount> formats_;
  std::vector<ServedRequest> requests_;
  size_t unanswered_ = 0;
  uint64_t served_ = 0;
  HouseCreative creative_;
  AdValue paid_;
  AdReward reward_;
  double initSeconds_ = 0.3;
  double rewardSeconds_ = 5;
};

}  // namespace engine
