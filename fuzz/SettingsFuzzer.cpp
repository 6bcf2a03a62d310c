// The settings file with overrides from the command line and the environment: whatever
// they hold, every typed read gives a value (the default when the stored one is unfit).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Settings.h"

using namespace engine;

namespace {
// Keys the game declares, of each type, and one nobody declares.
const char* const kKeys[] = {"ads.house.banner.failCode",
                             "remoteConfig.timeoutSeconds",
                             "screen.width",
                             "screen.refreshDenominator",
                             "network.probeUrl",
                             "ads.house.paidMicros",
                             "consent.latencySeconds",
                             "clock.headlessStart",
                             "undeclared.key"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetConsole(false), true);
  (void)quiet;
  Log::ClearCaptured();
  FuzzedDataProvider in(data, size);
  std::vector<std::pair<std::string, std::string>> overrides;
  for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
    overrides.emplace_back(in.PickValueInArray(kKeys), in.ConsumeRandomLengthString(64));
  const std::string env = in.ConsumeRandomLengthString(64);
  const char* envKey = in.PickValueInArray(kKeys);
  const std::string envName = "FROSTLANE_" + std::string(envKey);
  std::string upper;
  for (char c : envName) upper += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_';
  const std::filesystem::path file = fuzz::ScratchDir() / "settings.json";
  fuzz::Write(file, in.ConsumeRemainingBytesAsString());

  Settings::Reset();
  std::string error;
  Settings::Load(file, error);
  Settings::SetOverrides(overrides);
  if (env.find('\0') == std::string::npos) ::setenv(upper.c_str(), env.c_str(), 1);
  for (const char* key : kKeys) {
    Settings::GetString(key, "x");
    Settings::GetBool(key, true);
    Settings::GetNumber(key, 1.5);
    Settings::GetInt(key, 7);
    Settings::GetInt64(key, 7);
    Settings::Has(key);
  }
  ::unsetenv(upper.c_str());
  Settings::Reset();
  return 0;
}
