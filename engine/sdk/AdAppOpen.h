// An app-open ad: a full-screen house ad shown at launch or when the app returns to the foreground. Keeping track of
// its age is the caller's business.
#pragma once

#include "engine/sdk/AdFullScreen.h"

namespace engine {

class AdAppOpen : public AdFullScreen {
 public:
  static constexpr AdFormat kFormat = AdFormat::AppOpen;
  using LoadCallback = std::function<void(std::shared_ptr<AdAppOpen> ad, std::optional<AdError> error)>;
  // Answers once, on the main loop, with the loaded ad or the error.
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
  void Show() { ShowScreen(nullptr); }

 private:
  friend class AdFullScreen;
  explicit AdAppOpen(std::string unitId) : AdFullScreen(AdFormat::AppOpen, std::move(unitId)) {}
};

}  // namespace engine
