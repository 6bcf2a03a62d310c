// The OpenAL Soft back end: one context on the default output device and a fixed pool
// of sources (voices). Every sound is played as a 2D sound (relative to the listener).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALAudioDevice final : public AudioDevice {
 public:
  // Opens the default device; null with `error` set when there is none.
  static std::unique_ptr<OpenALAudioDevice> Open(std::string& error, int voices = 32);
  ~OpenALAudioDevice() override;

  const char* Name() const override { return "OpenAL Soft"; }
  // "OpenAL Soft on \"<output device>\"".
  std::string Describe() const override;
  BufferId CreateBuffer(const AudioClip& clip) override;
  void DeleteBuffer(BufferId buffer) override;
  VoiceId Play(BufferId buffer, const VoiceParams& params, float offsetSeconds) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void SetMasterGain(float gain) override;

  // Voices in use, for tests.
  int BusyVoices() const;
  // Whether OpenAL itself reports the voice as playing.
  bool VoiceIsPlaying(VoiceId voice) const;

 private:
  struct Voice {
    unsigned source = 0;
    uint32_t generation = 1;
    bool busy = false;
  };
  OpenALAudioDevice() = default;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::string output_;       // the output device's name
  std::vector<Voice> voices_;
};

}  // namespace engine
