// The silent back end of headless runs and of machines without an output device.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  const char* Name() const override { return "null"; }
  BufferId CreateBuffer(const AudioClip&) override { return 0; }
  void DeleteBuffer(BufferId) override {}
  VoiceId Play(BufferId, const VoiceParams&, float) override { return 0; }
  void Update(VoiceId, const VoiceParams&) override {}
  void SetPaused(VoiceId, bool) override {}
  void Stop(VoiceId) override {}
  void SetMasterGain(float) override {}
};

}  // namespace engine
