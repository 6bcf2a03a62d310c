// The plain records of the ads stand-in: formats, requests, errors, paid values,
// rewards, sizes and the response information that every loaded ad carries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };
constexpr int kAdFormatCount = 5;
// "banner", "interstitial", "rewarded", "appOpen", "native" (the settings' names).
const char* AdFormatName(AdFormat format);

enum class AdPosition { Top, Bottom };

// Error codes of load and show failures.
enum AdErrorCode : int {
  kAdErrorInternal = 0,
  kAdErrorInvalidRequest = 1,
  kAdErrorNetwork = 2,
  kAdErrorNoFill = 3,
  kAdErrorAlreadyShown = 4,
  kAdErrorNotReady = 5,
  kAdErrorAnotherAdShowing = 6,
};

struct AdError {
  int code = kAdErrorInternal;
  std::string message;
  // "Code 3: No fill." for log lines.
  std::string ToString() const;
};

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// What an ad earned, in millionths of the currency unit.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// Banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The anchored adaptive banner for a portrait screen `width` wide: about a sixth of
  // the width tall, kept between the usual 50 and 90.
  static AdSize AnchoredAdaptive(int width);
};

struct AdResponseInfo {
  std::string responseId;
  std::string network;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  // A one-line JSON description for log lines.
  std::string ToString() const;
};

}  // namespace engine
