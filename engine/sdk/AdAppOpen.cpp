/*
 * Loads app-open ads by handing type and format to LoadAs.
 */
#include "engine/sdk/AdAppOpen.h"

namespace engine {

void AdAppOpen::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
  LoadAs<AdAppOpen>(AdFormat::AppOpen, unitId, request, std::move(done));
}

}  // namespace engine
