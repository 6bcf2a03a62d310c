/*
 * Loads native ads and fills them with house content. Load sends the request to the network; its
 * answer either raises OnFailed or builds an ad from the network's creative texts and three kinds
 * of picture drawn here pixel by pixel. Loader and ad are linked one way: the ad owns a reference
 * to its loader, so it can raise the impression there later, but the loader keeps none to the ad.
 */
#include "engine/sdk/AdNativeLoader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

namespace {

// The house icon: a white snowflake disc on the game's ice blue.
AdImage HouseIcon(int size) {
  AdImage img{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4))};
  // The centre lies between pixels for an even size: 31.5 for 64. Since c divides below, size must
  // be at least 2.
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x - c, dy = y - c;
      float r = std::sqrt(dx * dx + dy * dy) / c;
      float angle = std::atan2(dy, dx);
      // Six arms: bright where the angle is near a multiple of 60 degrees.
      float arm = std::abs(std::cos(3.0f * angle));
      // r is 1 at the middle of an edge and about 1.41 in the corners. Arms end at 0.85, and the
      // hub below 0.2 is filled at every angle.
      bool flake = r < 0.85f && (arm > 0.97f || r < 0.2f);
      uint8_t* p = &img.rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = flake ? 255 : 60;
      p[1] = flake ? 255 : 150;
      p[2] = flake ? 255 : 220;
      p[3] = 255;
    }
  return img;
}

// The AdChoices mark: a grey triangle pointing right on transparent ground.
AdImage AdChoicesMark(int size) {
  AdImage img{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4))};
  const int half = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The allowed height shrinks to the right. For size 16, column 2 covers rows 2 to 14 and
      // column 13 just row 8, which forms the tip.
      bool inside = x >= 2 && x < size - 2 && 2 * std::abs(y - half) <= size - 2 - x;
      uint8_t* p = &img.rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 90;
      p[3] = inside ? 255 : 0;
    }
  return img;
}

// The main image: the sky fading into snow.
AdImage HouseImage(int width, int height) {
  AdImage img{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // t runs from 0 in the top row to 1 in the bottom one, so the colour goes from (90, 160,
      // 230) to (250, 250, 250). Height must be at least 2.
      float t = static_cast<float>(y) / static_cast<float>(height - 1);
      uint8_t* p = &img.rgba[static_cast<size_t>((y * width + x) * 4)];
      p[0] = static_cast<uint8_t>(90 + 160 * t);
      p[1] = static_cast<uint8_t>(160 + 90 * t);
      p[2] = static_cast<uint8_t>(230 + 20 * t);
      p[3] = 255;
    }
  return img;
}

}  // namespace

std::shared_ptr<AdNativeLoader> AdNativeLoader::Create(std::string unitId) {
  return std::shared_ptr<AdNativeLoader>(new AdNativeLoader(std::move(unitId)));
}

void AdNativeLoader::Load(const AdRequest& request) {
  SdkModule* sdk = SdkModule::Require("a native ad loader");
  if (!sdk) return;
  sdk->GetNetwork().Serve(AdFormat::Native, unitId_, request,
                          [self = shared_from_this()](const HouseAdNetwork::Answer& answer) {
                            if (answer.error) {
                              self->OnFailed.Invoke(*answer.error);
                              return;
                            }
                            std::shared_ptr<AdNative> ad(new AdNative());
                            ad->loader_ = self;
                            ad->info_ = answer.info;
                            // Without a current network the texts stay empty, and RegisterView
                            // then refuses those parts.
                            if (HouseAdNetwork* net = HouseAdNetwork::Current()) {
                              const HouseCreative& c = net->Creative();
                              ad->headline_ = c.headline;
                              ad->body_ = c.body;
                              ad->callToAction_ = c.callToAction;
                              ad->advertiser_ = c.advertiser;
                            }
                            ad->icon_ = HouseIcon(64);
                            ad->adChoices_ = AdChoicesMark(16);
                            ad->images_.push_back(HouseImage(192, 108));
                            // A handler that wants the ad must keep a copy of the pointer;
                            // otherwise the ad is freed when this callback ends.
                            self->OnLoaded.Invoke(ad);
                          });
}

}  // namespace engine
