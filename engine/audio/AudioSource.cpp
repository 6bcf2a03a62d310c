/*
 * Keeps each sound's clock and lets device voices follow it. Play and PlayOneShot note the
 * starting frame, ask the current AudioModule for a voice and have the module track the source.
 * Advance then moves the clocks, drops finished sounds and ends in SyncVoices, which forwards
 * changed parameters. A voice id of 0 means silence, and the timing runs on regardless.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

FL_REGISTER(AudioSource, Behaviour);
void AudioSource::Reflect(FieldBuilder<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

namespace {
// Frame times are sums of floats; a clip that is due within this is over.
constexpr double kEps = 1e-6;

AudioDevice* Dev() {
  AudioModule* m = AudioModule::Current();
  return m ? &m->Device() : nullptr;
}

AudioDevice::VoiceId StartVoice(const AudioClip& c, const VoiceParams& p, double offset, bool paused) {
  AudioModule* m = AudioModule::Current();
  return m ? m->StartVoice(c, p, offset, paused) : 0;
}
}  // namespace

AudioSource::~AudioSource() = default;

VoiceParams AudioSource::Params(float volumeScale, bool looping) const {
  VoiceParams p;
  // Only volume is capped at 1: volume 0.5 with volumeScale 3 gives a gain of 1.5, while a
  // negative scale gives 0.
  p.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
  p.pitch = std::max(0.0f, pitch);
  p.loop = looping;
  return p;
}

// Takes the id by reference so that it is cleared even when no module exists, and a second stop
// does nothing.
void AudioSource::StopVoice(AudioDevice::VoiceId& voice) {
  if (voice)
    if (AudioDevice* d = Dev()) d->Stop(voice);
  voice = 0;
}

void AudioSource::Play() {
  AudioClip* c = clip.Get();
  if (!c) return;
  // The pause flag covers the whole source, so restarting the clip also resumes any held
  // one-shots.
  UnPause();
  StopVoice(voice_);
  // Kept apart from clip, so assigning another clip during playback leaves the current sound and
  // its length alone.
  playingClip_ = c;
  playing_ = true;
  time_ = 0;
  startedFrame_ = Time::FrameCount();
  sent_ = Params(1.0f, loop);
  voice_ = StartVoice(*c, sent_, 0.0, false);
  if (AudioModule* m = AudioModule::Current()) m->Track(this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot on '{}' was given no clip", GetGameObject() ? GetGameObject()->Name() : Name());
    return;
  }
  OneShot s;
  s.clip = oneShot;
  s.volumeScale = volumeScale;
  s.startedFrame = Time::FrameCount();
  s.voice = StartVoice(*oneShot, Params(volumeScale, false), 0.0, paused_);
  oneShots_.push_back(s);
  if (AudioModule* m = AudioModule::Current()) m->Track(this);
}

void AudioSource::Pause() {
  if (paused_ || !IsBusy()) return;
  paused_ = true;
  if (AudioDevice* d = Dev()) {
    d->SetPaused(voice_, true);
    for (auto& s : oneShots_) d->SetPaused(s.voice, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioDevice* d = Dev()) {
    d->SetPaused(voice_, false);
    for (auto& s : oneShots_) d->SetPaused(s.voice, false);
  }
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  StopVoice(voice_);
  for (auto& s : oneShots_) StopVoice(s.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return !paused_ && IsBusy(); }

void AudioSource::SetTime(float seconds) {
  AudioClip* c = (playing_ ? playingClip_ : clip).Get();
  if (!c) return;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(c->Length()));
  if (playing_) {
    StopVoice(voice_);
    // A seek replaces the voice with one started at the new offset; passing paused_ keeps a held
    // source held.
    voice_ = StartVoice(*c, sent_, time_, paused_);
  }
}

void AudioSource::Advance(double dt) {
  if (paused_) return;
  const uint64_t frame = Time::FrameCount();
  const double rate = std::max(0.0f, pitch);
  // A sound begun in this frame skips this dt, which covers time before it started.
  if (playing_ && startedFrame_ != frame) {
    AudioClip* c = playingClip_.Get();
    double length = c ? c->Length() : 0.0;
    time_ += dt * rate;
    if (!c || time_ + kEps >= length) {
      if (c && loop && length > 0) {
        // Carries the overshoot into the next round: a 2 s clip at 2.03 s continues from 0.03 s.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0;
        StopVoice(voice_);
      }
    }
  }
  for (auto& s : oneShots_) {
    if (s.startedFrame == frame) continue;
    s.time += dt * rate;
    AudioClip* c = s.clip.Get();
    if (!c || s.time + kEps >= c->Length()) {
      StopVoice(s.voice);
      // An emptied reference marks the entry for the erase after the loop, so nothing is removed
      // while iterating.
      s.clip.Reset();
    }
  }
  std::erase_if(oneShots_, [](const OneShot& s) { return s.clip.IsNull(); });
  SyncVoices();
}

void AudioSource::SyncVoices() {
  AudioDevice* d = Dev();
  if (!d) return;
  VoiceParams p = Params(1.0f, loop);
  if (voice_ && (p.gain != sent_.gain || p.pitch != sent_.pitch || p.loop != sent_.loop)) d->Update(voice_, p);
  // A one-shot's scale is fixed, so comparing the unscaled gain is enough to notice a change; loop
  // is ignored because one-shots never loop.
  for (auto& s : oneShots_)
    if (s.voice && (p.gain != sent_.gain || p.pitch != sent_.pitch)) d->Update(s.voice, Params(s.volumeScale, false));
  // Stored last, since both comparisons above need the previous values.
  sent_ = p;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
