// What renders sound: the OpenAL Soft back end in windowed runs with an output device,
// a null device otherwise. The device only mirrors playback; when a sound ends is
// decided by the engine's own clock (AudioSource), so both back ends behave alike.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

class AudioDevice {
 public:
  using BufferId = uint32_t;  // 0: none
  using VoiceId = uint32_t;   // 0: none (no voice free, or a null device)

  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;
  // The back end and the output it plays on, for the log.
  virtual std::string Describe() const { return Name(); }
  virtual BufferId CreateBuffer(const AudioClip& clip) = 0;
  virtual void DeleteBuffer(BufferId buffer) = 0;
  // Starts `buffer` at `offsetSeconds` into it.
  virtual VoiceId Play(BufferId buffer, const VoiceParams& params, float offsetSeconds) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetMasterGain(float gain) = 0;
};

}  // namespace engine
