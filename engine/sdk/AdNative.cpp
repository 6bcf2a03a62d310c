/*
 * Ties the game's scene objects to the parts of a native ad and turns the first successful
 * registration into one impression. RegisterView accepts a view just for a part that HasAsset
 * finds filled, and a later view for the same part replaces the earlier one.
 */
#include "engine/sdk/AdNative.h"

#include "engine/sdk/AdNativeLoader.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

bool AdNative::HasAsset(AdNativeAsset asset) const {
  switch (asset) {
    case AdNativeAsset::Icon:
      return !icon_.Empty();
    case AdNativeAsset::AdChoices:
      return !adChoices_.Empty();
    case AdNativeAsset::Headline:
      return !headline_.empty();
    case AdNativeAsset::Body:
      return !body_.empty();
    case AdNativeAsset::CallToAction:
      return !callToAction_.empty();
    case AdNativeAsset::Advertiser:
      return !advertiser_.empty();
    case AdNativeAsset::Image:
      return !images_.empty();
  }
  return false;
}

bool AdNative::RegisterView(AdNativeAsset asset, GameObject* view) {
  if (!view || !view->IsAlive() || !HasAsset(asset)) return false;
  views_[static_cast<size_t>(asset)] = view;
  SdkModule* sdk = SdkModule::Current();
  if (!impressionRecorded_ && sdk && loader_) {
    // Set before posting, so registering several views in a row queues a single impression. The
    // queued call holds the ad weakly: if the game lets go first, none is raised.
    impressionRecorded_ = true;
    sdk->Post([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->loader_->OnImpression.Invoke(*self);
    });
  }
  return true;
}

}  // namespace engine
