// Native ads of the ads controller: one loaded ad kept and reused by the native panel at
// every show, replaced by the next successful load; a failed load is retried once the
// network is there.
#include <utility>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The ad's image (top row first) as a texture (bottom row first); null when empty.
std::unique_ptr<Texture2D> TextureOf(const AdImage& image) {
  // The length must be exactly four bytes per pixel, or the row copy below could read past the
  // buffer. The factors are widened to size_t first so that the product is not computed in int.
  if (image.Empty() || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return nullptr;
  auto texture = std::make_unique<Texture2D>(image.width, image.height);
  std::vector<uint8_t> rows(image.rgba.size());
  const size_t stride = size_t(image.width) * 4;
  // Turns the rows upside down. For an image 2 wide and 3 high the stride is 8 bytes: row 0 is
  // written at byte 16, row 1 at byte 8 and row 2 at byte 0.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.rgba.begin() + ptrdiff_t(y * stride), stride,
                rows.begin() + ptrdiff_t((image.height - 1 - y) * stride));
  texture->SetPixels32(std::move(rows));
  texture->Apply();
  return texture;
}

// Puts `image` on `view` through a texture and sprite that `texture` and `sprite` keep.
void ShowImage(const AdImage& image, Image* view, std::unique_ptr<Texture2D>& texture,
               std::unique_ptr<Sprite>& sprite) {
  if (!view) return;
  std::unique_ptr<Texture2D> next = TextureOf(image);
  std::unique_ptr<Sprite> nextSprite;
  if (next) nextSprite = std::make_unique<Sprite>(next.get(), Rect{0, 0, float(next->Width()), float(next->Height())});
  // The view gets the new sprite, or null for an empty image, before the moves below free the old
  // texture and sprite. It is handed a bare pointer, so the reverse order would leave it with a
  // sprite that no longer exists.
  view->SetSprite(nextSprite.get());
  texture = std::move(next);
  sprite = std::move(nextSprite);
}

}  // namespace

// nativeAd is left alone here, so the panel can go on using the previous ad until OnLoaded swaps
// in the new one, and a failed load loses nothing.
void AdsController::RequestNativeAd() {
  Log::Info("Loading native ad");
  isLoadingNativeAds = true;
  nativeLoader_ = AdNativeLoader::Create(nativeAdsId);
  Ref<AdsController> self(this);
  nativeLoader_->OnLoaded.Add([self](const std::shared_ptr<AdNative>& ad) {
    Log::Info("native ads load completed");
    AdsController* c = self.Get();
    if (!c) return;
    c->nativeAd = ad;
    c->isLoadingNativeAds = false;
  });
  nativeLoader_->OnFailed.Add([self](const AdError&) {
    Log::Error("native ads load failed");
    AdsController* c = self.Get();
    // No other load has succeeded meanwhile.
    if (c && c->isLoadingNativeAds) c->StartNativeReload();
  });
  nativeLoader_->OnImpression.Add([](const AdNative& ad) {
    Log::Info("Native Ads Show Done");
    Log::Info("{}", ad.GetResponseInfo().ToString());
  });
  nativeLoader_->Load(AdRequest{});
}

void AdsController::StartNativeReload() {
  if (reloadingNative_) {
    Log::Info("AdsController: a native reload loop already runs");
    return;
  }
  reloadingNative_ = true;
  StartTask(ReloadNativeAds());
}

Routine AdsController::ReloadNativeAds() {
  Routine network = WaitThenProbeUntilOnline();
  co_await network;
  Log::Error("ReloadAds -  connect- retry get ads");
  // Cleared first, so that a failure of the new request can start another loop through
  // StartNativeReload.
  reloadingNative_ = false;
  RequestNativeAd();
}

void AdsController::ShowNativeAds(GameObject* gobNative, Image* adIcon, Image* adChoices, Text* adHeadline,
                                  Text* adCallToAction, Text* adAdvertiser) {
  // With no ad loaded the panel's objects stay as they are, and the panel is not switched on.
  if (!nativeAd) {
    Log::Error("native ads null");
    return;
  }
  AdNative& ad = *nativeAd;
  ShowImage(ad.Icon(), adIcon, nativeIconTexture_, nativeIconSprite_);
  ShowImage(ad.AdChoicesLogo(), adChoices, nativeChoicesTexture_, nativeChoicesSprite_);
  if (adHeadline) adHeadline->text = ad.Headline();
  if (adCallToAction) adCallToAction->text = ad.CallToAction();
  if (adAdvertiser) adAdvertiser->text = ad.Advertiser();
  if (gobNative) gobNative->SetActive(true);

  struct Registration {
    AdNativeAsset asset;
    GameObject* view;
    const char* error;
  };
  // Maps a widget to its game object and passes null through, since each widget is optional.
  auto objectOf = [](Component* c) { return c ? c->GetGameObject() : nullptr; };
  const Registration registrations[] = {
      {AdNativeAsset::Icon, objectOf(adIcon), "error register icon"},
      {AdNativeAsset::AdChoices, objectOf(adChoices), "error register adchoices"},
      {AdNativeAsset::Headline, objectOf(adHeadline), "error register headline"},
      {AdNativeAsset::CallToAction, objectOf(adCallToAction), "error register CTA"},
      {AdNativeAsset::Advertiser, objectOf(adAdvertiser), "error register advertise"},
  };
  // A refused view is logged and the rest are still tried; the show counts as done either way.
  for (const Registration& r : registrations)
    if (!ad.RegisterView(r.asset, r.view)) Log::Error("{}", r.error);

  if (::NativeAdsObject* panel = nativeAdsObject.Get()) panel->isShowingNativeAds = true;
  Log::Info("Show native ads complete");
}
