#include "_InGame/Scripts/Network/NetworkUtil.h"

#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/net/HttpModule.h"

using namespace engine;

namespace {
const SettingsDeclaration kSettings{{"network.probeTimeoutSeconds", SettingType::Number}};

// A probe that waits out a silent network blinds its callers (the no-network popup,
// the ad reload loops) for as long, so the wait is short.
constexpr double kDefaultTimeoutSeconds = 10;
}  // namespace

Task<bool> NetworkUtil::GetInternetStatus() {
  // Without the network module a request would never be answered.
  if (!HttpModule::Current()) co_return false;
  double timeout = Settings::GetNumber("network.probeTimeoutSeconds", kDefaultTimeoutSeconds);
  if (!(timeout > 0)) timeout = kDefaultTimeoutSeconds;
  HttpRequest request{
      .url = Settings::GetString("network.probeUrl"), .timeoutSeconds = timeout, .followRedirects = true};
  const HttpResponse response = co_await Http::Fetch(std::move(request));
  co_return response.IsSuccess();
}
