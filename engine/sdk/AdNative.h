// A native ad: the parts of a house ad - icon, AdChoices logo, headline, body, call to
// action, advertiser, images - that the game lays out in a panel of its own. The game
// registers the scene object showing each part; the first registration records the
// ad's impression (raised on its loader). Images are RGBA pixels, top row first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"

namespace engine {

class AdNativeLoader;

enum class AdNativeAsset { Icon, AdChoices, Headline, Body, CallToAction, Advertiser, Image };
constexpr int kAdNativeAssetCount = 7;

struct AdImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool Empty() const { return rgba.empty(); }
};

class AdNative : public std::enable_shared_from_this<AdNative> {
 public:
  const std::string& Headline() const { return headline_; }
  const std::string& Body() const { return body_; }
  const std::string& CallToAction() const { return callToAction_; }
  const std::string& Advertiser() const { return advertiser_; }
  const AdImage& Icon() const { return icon_; }
  const AdImage& AdChoicesLogo() const { return adChoices_; }
  const std::vector<AdImage>& Images() const { return images_; }
  const AdResponseInfo& GetResponseInfo() const { return info_; }

  // Registers `view` as the object that shows `asset`. False when the view is missing or
  // destroyed, or the ad has no such part.
  bool RegisterView(AdNativeAsset asset, GameObject* view);
  GameObject* RegisteredView(AdNativeAsset asset) const { return views_[static_cast<size_t>(asset)].Get(); }

 private:
  friend class AdNativeLoader;
  AdNative() = default;
  bool HasAsset(AdNativeAsset asset) const;

  std::shared_ptr<AdNativeLoader> loader_;  // raises the impression
  AdResponseInfo info_;
  std::string headline_, body_, callToAction_, advertiser_;
  AdImage icon_, adChoices_;
  std::vector<AdImage> images_;
  std::array<Ref<GameObject>, kAdNativeAssetCount> views_;
  bool impressionRecorded_ = false;
};

}  // namespace engine
