// What the interstitial, rewarded and app-open ads share: the loaded ad, its events,
// whether it can be shown, and the house-ad screen it shows over the game. An ad shows
// once; events arrive on the main loop in the order opened, impression, paid, (clicked,
// reward), closed - or failed to open instead of all of them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/SdkEvent.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

class AdFullScreen : public std::enable_shared_from_this<AdFullScreen> {
 public:
  virtual ~AdFullScreen();
  AdFullScreen(const AdFullScreen&) = delete;
  AdFullScreen& operator=(const AdFullScreen&) = delete;

  AdFormat Format() const { return format_; }
  const std::string& UnitId() const { return unitId_; }
  const AdResponseInfo& GetResponseInfo() const { return info_; }
  // Not yet shown, not destroyed, and no other full-screen ad is up.
  bool CanShowAd() const;
  bool IsDestroyed() const { return destroyed_; }
  // Frees the ad; a screen it has up goes away and no further event arrives.
  void Destroy();

  SdkEvent<const AdValue&> OnPaid;
  SdkEvent<> OnImpression;
  SdkEvent<> OnClicked;
  SdkEvent<> OnFullScreenOpened;
  SdkEvent<> OnFullScreenClosed;
  SdkEvent<const AdError&> OnFullScreenFailed;

 protected:
  AdFullScreen(AdFormat format, std::string unitId);

  // Shows the house-ad screen; `onEarned` (rewarded) runs when the countdown completes.
  void ShowScreen(std::function<void()> onEarned);

  // Loads an ad of type `Ad` (constructible from a unit id) and answers once with the ad
  // or the error, on the main loop.
  template <class Ad>
  static void LoadAs(AdFormat format, const std::string& unitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
    SdkModule* sdk = SdkModule::Require(AdFormatName(format));
    if (!sdk) return;
    sdk->GetNetwork().Serve(format, unitId, request, [unitId, done](const HouseAdNetwork::Answer& answer) {
      if (answer.error) {
        if (done) done(nullptr, answer.error);
        return;
      }
      std::shared_ptr<Ad> ad(new Ad(unitId));
      ad->info_ = answer.info;
      ad->failToOpen_ = answer.failToOpen;
      if (done) done(ad, std::nullopt);
    });
  }

 private:
  // Raises `event` on the main loop unless the ad was destroyed meanwhile.
  void Raise(std::function<void(AdFullScreen&)> event);

  AdFormat format_;
  std::string unitId_;
  AdResponseInfo info_;
  std::optional<std::string> failToOpen_;
  bool shown_ = false;
  bool destroyed_ = false;
  int screenId_ = 0;
};

}  // namespace engine
