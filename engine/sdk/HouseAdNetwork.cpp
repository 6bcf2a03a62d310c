/*
 * Answers ad loads locally, from settings or from a queue of scripted outcomes. The constructor
 * fills one Format record per ad format, and Script appends to that record's queue. Serve logs the
 * request, takes the next scripted outcome or the format's default, builds an Answer and posts it
 * to the main loop after the latency. The key table, the default latencies and formats_ share one
 * index, the numeric value of AdFormat.
 */
#include "engine/sdk/HouseAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

namespace {

// The order must follow the values of AdFormat: the constructor fills formats_[i] from entry i,
// and Of() finds a record by casting the format to an index. A swapped entry would give one format
// another's settings.
const char* const kFormatKeys[] = {"ads.house.banner", "ads.house.interstitial", "ads.house.rewarded",
                                   "ads.house.appOpen", "ads.house.native"};
const double kDefaultLatency[] = {0.5, 1.0, 1.0, 0.8, 0.6};

// Its constructor runs during static initialisation, through the object below, and joins each
// format key with the five suffixes, as in "ads.house.banner" + ".fill".
struct Declarations {
  Declarations() {
    for (const char* format : kFormatKeys) {
      std::string k = format;
      Settings::Declare(k + ".fill", SettingType::Bool);
      Settings::Declare(k + ".latencySeconds", SettingType::Number);
      Settings::Declare(k + ".failCode", SettingType::Number);
      Settings::Declare(k + ".failMessage", SettingType::String);
      Settings::Declare(k + ".script", SettingType::Array);
    }
  }
};
const Declarations kFormatSettings;
const SettingsDeclaration kSettings{
    {"ads.bannerUnitId", SettingType::String},       {"ads.interstitialUnitId", SettingType::String},
    {"ads.rewardedUnitId", SettingType::String},     {"ads.nativeUnitId", SettingType::String},
    {"ads.appOpenUnitId", SettingType::String},      {"ads.keyword", SettingType::String},
    {"ads.house.initSeconds", SettingType::Number},  {"ads.house.rewardSeconds", SettingType::Number},
    {"ads.house.rewardType", SettingType::String},   {"ads.house.rewardAmount", SettingType::Number},
    {"ads.house.paidMicros", SettingType::Number},   {"ads.house.currency", SettingType::String},
    {"ads.house.headline", SettingType::String},     {"ads.house.body", SettingType::String},
    {"ads.house.callToAction", SettingType::String}, {"ads.house.advertiser", SettingType::String},
};

}  // namespace

std::optional<AdOutcome> AdOutcome::FromJson(const nlohmann::json& j, std::string& error) {
  // Points at the entry itself when it is a plain string, or at its "outcome" member when it is an
  // object, so one set of name checks serves both forms.
  const nlohmann::json* kind = &j;
  if (j.is_object()) {
    if (!j.contains("outcome")) {
      error = "an outcome object needs \"outcome\"";
      return std::nullopt;
    }
    kind = &j["outcome"];
  }
  if (!kind->is_string()) {
    error = "expected \"fill\", \"fail\", \"never\" or \"failToOpen\"";
    return std::nullopt;
  }
  AdOutcome o;
  const std::string name = kind->get<std::string>();
  if (name == "fill") {
    o.kind = Kind::Fill;
  } else if (name == "fail") {
    o.kind = Kind::Fail;
  } else if (name == "never") {
    o.kind = Kind::NeverAnswer;
  } else if (name == "failToOpen") {
    o.kind = Kind::FailToOpen;
  } else {
    error = "unknown outcome \"" + name + "\"";
    return std::nullopt;
  }
  // A field of the wrong type is ignored and keeps its default: {"outcome":"fail","code":1.5} is
  // still a valid entry, with code kAdErrorNoFill, because 1.5 is not an integer.
  if (j.is_object()) {
    if (j.contains("latencySeconds") && j["latencySeconds"].is_number()) o.latencySeconds = j["latencySeconds"];
    if (j.contains("code") && j["code"].is_number_integer()) o.code = j["code"];
    if (j.contains("message") && j["message"].is_string()) o.message = j["message"];
  }
  return o;
}

HouseAdNetwork::HouseAdNetwork() {
  for (int i = 0; i < kAdFormatCount; ++i) {
    Format& f = formats_[i];
    const std::string k = kFormatKeys[i];
    f.fill = Settings::GetBool(k + ".fill", true);
    f.latency = Settings::GetNumber(k + ".latencySeconds", kDefaultLatency[i]);
    f.failCode = Settings::GetInt(k + ".failCode", kAdErrorNoFill);
    f.failMessage = Settings::GetString(k + ".failMessage", "No fill.");
    // A script that is not an array is ignored, and loads follow `fill`.
    if (auto script = Settings::Get(k + ".script"); script && script->is_array()) {
      for (size_t n = 0; n < script->size(); ++n) {
        std::string error;
        // A bad entry takes no place in the queue: of "fill", "oops", "never", two outcomes
        // remain, and the second load is the one that gets no answer.
        if (auto o = AdOutcome::FromJson((*script)[n], error))
          f.script.push_back(*o);
        else
          Log::Error("setting \"{}.script\" entry {}: {}; it is skipped", k, n, error);
      }
    }
  }
  initSeconds_ = Settings::GetNumber("ads.house.initSeconds", 0.3);
  rewardSeconds_ = Settings::GetNumber("ads.house.rewardSeconds", 5);
  reward_ = {Settings::GetString("ads.house.rewardType", "reward"), Settings::GetNumber("ads.house.rewardAmount", 1)};
  paid_ = {Settings::GetInt64("ads.house.paidMicros", 1000), Settings::GetString("ads.house.currency", "USD")};
  creative_ = {Settings::GetString("ads.house.headline", "Frostlane"),
               Settings::GetString("ads.house.body", "Race the snowball downhill."),
               Settings::GetString("ads.house.callToAction", "Play"),
               Settings::GetString("ads.house.advertiser", "Frostlane")};
}

HouseAdNetwork* HouseAdNetwork::Current() {
  SdkModule* sdk = SdkModule::Current();
  return sdk ? &sdk->GetNetwork() : nullptr;
}

void HouseAdNetwork::Script(AdFormat format, std::vector<AdOutcome> outcomes) {
  // Added behind whatever is still queued, including entries from the settings, which are served
  // first.
  for (AdOutcome& o : outcomes) Of(format).script.push_back(std::move(o));
}

size_t HouseAdNetwork::RequestCount(AdFormat format) const {
  size_t n = 0;
  for (const ServedRequest& r : requests_) n += r.format == format;
  return n;
}

void HouseAdNetwork::Serve(AdFormat format, const std::string& unitId, const AdRequest& request,
                           std::function<void(const Answer&)> answer) {
  // Recorded before the outcome is chosen, so failed and unanswered loads count in Requests() and
  // RequestCount() too.
  requests_.push_back({format, unitId, request});
  Format& f = Of(format);
  AdOutcome outcome = f.fill ? AdOutcome::Fill() : AdOutcome::Fail(f.failMessage, f.failCode);
  // A scripted outcome replaces the default whatever `fill` says, so "fill" succeeds even where
  // fill is false. It is used up even when the unit id turns out to be empty.
  if (!f.script.empty()) {
    outcome = f.script.front();
    f.script.pop_front();
  }
  Answer a;
  // One counter serves all formats and also counts loads that get no answer, so ids do not repeat
  // within this object, but the numbers for a single format can have gaps.
  a.info = {"house-" + std::string(AdFormatName(format)) + "-" + std::to_string(++served_), "house", format, unitId};
  // Zero is a real latency and only a negative value falls back: with a format latency of 0.5, an
  // outcome of 0 posts with no delay and one of -1 waits 0.5 seconds.
  double latency = outcome.latencySeconds >= 0 ? outcome.latencySeconds : f.latency;
  // Tested before the outcome, so with an empty id even a scripted NeverAnswer reports an error
  // and is not counted as unanswered.
  if (unitId.empty()) {
    // Checked by the network, as a real one would, after its round trip.
    a.error = AdError{kAdErrorInvalidRequest, "Invalid ad unit id."};
  } else {
    switch (outcome.kind) {
      case AdOutcome::Kind::Fill:
        break;
      case AdOutcome::Kind::Fail:
        // Only the message falls back to the format's; the code is the outcome's own, which the
        // default outcome above took from failCode.
        a.error = AdError{outcome.code, outcome.message.empty() ? f.failMessage : outcome.message};
        break;
      case AdOutcome::Kind::FailToOpen:
        // The load itself succeeds, with `error` left empty; the message is kept for when the ad
        // is shown.
        a.failToOpen = outcome.message.empty() ? "The ad could not be shown." : outcome.message;
        break;
      case AdOutcome::Kind::NeverAnswer:
        ++unanswered_;
        // Nothing is posted, so the caller's callback is dropped without being called.
        return;
    }
  }
  // The answer is captured by value because `a` ends with this call, long before the callback
  // runs. A module must be running here.
  SdkModule::Current()->Post([answer = std::move(answer), a] { answer(a); }, latency);
}

}  // namespace engine
