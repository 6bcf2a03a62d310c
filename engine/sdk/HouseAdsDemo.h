// Sample content for the sample scene: asks for consent (once per data folder), starts
// the ads stand-in, puts a banner at the bottom and then, every `pauseSeconds`, shows an
// interstitial and a rewarded ad in turn, logging what happens. It exercises the ads
// end to end in a headless run and shows the house-ad screens in a window.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class AdBanner;

class HouseAdsDemo : public Behaviour {
  FL_OBJECT(HouseAdsDemo)
 public:
  float pauseSeconds = 4.0f;
  int bannerWidth = 540;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Run();
  std::shared_ptr<AdBanner> banner_;
};

}  // namespace engine
