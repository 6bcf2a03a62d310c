/*
 * Passes the request to the shared LoadAs, which builds the interstitial and answers.
 */
#include "engine/sdk/AdInterstitial.h"

namespace engine {

void AdInterstitial::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
  LoadAs<AdInterstitial>(AdFormat::Interstitial, unitId, request, std::move(done));
}

}  // namespace engine
