// Remote-configuration documents: a document is taken whole or refused with a reason,
// and every value it gives reads as text, a number or true/false without fault.
#include "FuzzSupport.h"
#include "engine/sdk/RemoteConfig.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RemoteConfig::Values values;
  std::string error;
  if (!RemoteConfig::ParseDocument(fuzz::Text(data, size), values, error)) return 0;
  for (const auto& [key, text] : values) {
    RemoteValue v(text, RemoteValueSource::Remote);
    (void)v.Bool();
    (void)v.Long();
    (void)v.Double();
  }
  return 0;
}
