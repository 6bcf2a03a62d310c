/*
 * Turns ad records into text and works out the adaptive banner size. The format names made here
 * also go into the response JSON.
 */
#include "engine/sdk/AdTypes.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appOpen";
    case AdFormat::Native:
      return "native";
  }
  return "?";
}

std::string AdError::ToString() const { return "Code " + std::to_string(code) + ": " + message; }

AdSize AdSize::AnchoredAdaptive(int width) {
  int w = std::max(width, 1);
  // Width 360 gives 56.25, rounded to 56; width 600 gives 94, cut to 90. A width of zero or less
  // counts as 1 and gets height 50.
  int h = std::clamp(static_cast<int>(std::lround(w / 6.4)), 50, 90);
  return {w, h};
}

std::string AdResponseInfo::ToString() const {
  nlohmann::ordered_json j = {
      {"responseId", responseId}, {"network", network}, {"format", AdFormatName(format)}, {"unitId", unitId}};
  return j.dump();
}

}  // namespace engine
