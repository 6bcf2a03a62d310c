// The audio module: chooses the back end once (OpenAL Soft when the run is windowed and
// an output device opens, otherwise a silent null device, with one warning when a
// window run finds no device), loads clips for the asset database and advances the
// playing sources every frame after Update.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetDatabase;
class AudioClip;
class AudioSource;
struct HostOptions;

class AudioModule : public Module {
 public:
  // Plays through `device`; clips load through `assets`.
  AudioModule(std::unique_ptr<AudioDevice> device, AssetDatabase& assets);
  // OpenAL Soft in a window when an output opens, the null device otherwise.
  static std::unique_ptr<AudioModule> Create(const HostOptions& options, AssetDatabase& assets);
  ~AudioModule() override;
  const char* Name() const override { return "audio"; }
  void AfterUpdate(float dt) override;

  // The module of the current runtime, or null.
  static AudioModule* Current();
  AudioDevice& Device() { return *device_; }

  // The device buffer of a clip, made on first use (0 on the null device).
  AudioDevice::BufferId BufferOf(const AudioClip& clip);
  // Starts `clip` on a voice of the device, held when `paused`; 0 when the device has
  // no voice for it (the null device never has). The first sound that a real output
  // plays is logged, naming the output.
  AudioDevice::VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params, double offsetSeconds, bool paused);
  void ReleaseClip(const AudioClip* clip);
  // A source with sounds going is advanced every frame until it falls idle.
  void Track(AudioSource* source);

  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<const AudioClip*, AudioDevice::BufferId> buffers_;
  std::vector<Ref<AudioSource>> active_;
  float masterVolume_ = 1.0f;
  bool firstSoundLogged_ = false;
};

}  // namespace engine
