// Loads native ads for one ad unit. Each Load answers once through OnLoaded or
// OnFailed, on the main loop; OnImpression follows when a loaded ad's views are
// registered. The loader stays alive while a load is pending and while its ads live.
#pragma once

#include <memory>
#include <string>

#include "engine/sdk/AdNative.h"
#include "engine/sdk/SdkEvent.h"

namespace engine {

struct AdRequest;

class AdNativeLoader : public std::enable_shared_from_this<AdNativeLoader> {
 public:
  static std::shared_ptr<AdNativeLoader> Create(std::string unitId);
  const std::string& UnitId() const { return unitId_; }

  void Load(const AdRequest& request);

  SdkEvent<const std::shared_ptr<AdNative>&> OnLoaded;
  SdkEvent<const AdError&> OnFailed;
  SdkEvent<const AdNative&> OnImpression;

 private:
  explicit AdNativeLoader(std::string unitId) : unitId_(std::move(unitId)) {}
  std::string unitId_;
};

}  // namespace engine
