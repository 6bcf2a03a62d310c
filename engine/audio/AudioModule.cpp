/*
 * Joins clips, sources and the output device. A clip gets one device buffer at its first voice,
 * shared by later voices and kept until the clip or the module goes. Sources enter the active list
 * through Track, are advanced once per AfterUpdate, and leave when no longer busy.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule* AudioModule::Current() { return Runtime::CurrentModule<AudioModule>(); }

namespace {

// An extension is tried only if the path does not exist as given and has none; .wav wins when both
// files exist. The clip is named after the file stem, so sounds/Coin.wav becomes "Coin".
std::unique_ptr<Object> LoadClip(const std::filesystem::path& file, const std::string& assetPath, std::string& error) {
  std::filesystem::path path = file;
  // "sounds/Coin" finds sounds/Coin.wav or sounds/Coin.ogg.
  if (!std::filesystem::exists(path) && !path.has_extension())
    for (const char* ext : {".wav", ".ogg"})
      if (std::filesystem::exists(std::filesystem::path(file).concat(ext))) {
        path = std::filesystem::path(file).concat(ext);
        break;
      }
  std::string why;
  std::unique_ptr<AudioClip> clip = AudioClip::Open(path, why);
  if (!clip) {
    error = "sound \"" + assetPath + "\": " + why;
    return nullptr;
  }
  clip->SetName(path.stem().string());
  return clip;
}

}  // namespace

std::unique_ptr<AudioModule> AudioModule::Create(const HostOptions& o, AssetDatabase& assets) {
  std::unique_ptr<AudioDevice> device;
  if (!o.runtime.headless) {
    std::string error;
    device = OpenALAudioDevice::Open(error);
    if (!device) Log::Warning("audio: {}; the game runs silently", error);
  }
  // Covers headless runs and a failed open alike, so the module can use its device without null
  // checks.
  if (!device) device = std::make_unique<NullAudioDevice>();
  return std::make_unique<AudioModule>(std::move(device), assets);
}

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device, AssetDatabase& assets) : device_(std::move(device)) {
  assets.RegisterLoader(typeid(AudioClip), LoadClip);
  if (std::string(device_->Name()) != "null") Log::Info("audio: playing through {}", device_->Describe());
}

AudioModule::~AudioModule() {
  // Sources stop while the device still exists, then the buffers go, and the device last, since
  // deleting buffers needs it.
  for (auto& r : active_)
    if (AudioSource* s = r.Get()) s->Stop();
  active_.clear();
  for (auto& [clip, buffer] : buffers_) device_->DeleteBuffer(buffer);
  buffers_.clear();
  device_.reset();
}

AudioDevice::BufferId AudioModule::BufferOf(const AudioClip& clip) {
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) return it->second;
  AudioDevice::BufferId b = device_->CreateBuffer(clip);
  // The device keeps its own copy of the sound; the clip can decode it again if asked.
  clip.ReleaseSamples();
  // A result of 0 is stored as well, so the device is not asked again for that clip.
  buffers_.emplace(&clip, b);
  return b;
}

AudioDevice::VoiceId AudioModule::StartVoice(const AudioClip& clip, const VoiceParams& params, double offsetSeconds,
                                             bool paused) {
  AudioDevice::VoiceId v = device_->Play(BufferOf(clip), params, static_cast<float>(offsetSeconds));
  // With no voice there is nothing to pause, and the first-sound message waits for a voice that
  // really starts.
  if (!v) return 0;
  if (paused) device_->SetPaused(v, true);
  if (!firstSoundLogged_) {
    firstSoundLogged_ = true;
    Log::Info("audio: first sound \"{}\" is playing ({})", clip.Name(), device_->Describe());
  }
  return v;
}

void AudioModule::ReleaseClip(const AudioClip* clip) {
  auto it = buffers_.find(clip);
  // Clips that were never played have no buffer.
  if (it == buffers_.end()) return;
  device_->DeleteBuffer(it->second);
  buffers_.erase(it);
}

void AudioModule::Track(AudioSource* source) {
  // The flag keeps a source from being listed, and so advanced, twice in a frame; AfterUpdate
  // clears it on removal so the source can be tracked again.
  if (source->tracked_) return;
  source->tracked_ = true;
  active_.emplace_back(source);
}

void AudioModule::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  device_->SetMasterGain(masterVolume_);
}

void AudioModule::AfterUpdate(float) {
  // Sound runs on the unscaled clock: slowing the game does not slow the music.
  const double dt = Time::UnscaledDeltaTime();
  // Goes by index, which stays valid even if the list grows during the loop.
  for (size_t i = 0; i < active_.size(); ++i)
    if (AudioSource* s = active_[i].Get()) s->Advance(dt);
  // Removal waits until every source has advanced; references whose source is gone are dropped
  // too.
  std::erase_if(active_, [](const Ref<AudioSource>& r) {
    AudioSource* s = r.Get();
    if (s && s->IsBusy()) return false;
    if (s) s->tracked_ = false;
    return true;
  });
}

}  // namespace engine
