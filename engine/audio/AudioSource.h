// AudioSource: plays a clip (and one-shots over it) from its object. The playback
// state is the engine's own and runs on the frame clock: a clip ends Length() / pitch
// seconds after it started, the same in headless tests as with a real device, which
// only mirrors what the source says. Sounds are 2D: where the source stands does not
// change how loud it is.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  FL_OBJECT(AudioSource)
 public:
  ~AudioSource() override;

  Ref<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 0 holds the sound where it is
  bool loop = false;
  bool mute = false;  // silences the sound; its time runs on
  bool playOnAwake = true;

  // Plays `clip` from its start (again, if it was playing or paused).
  void Play();
  // Plays `clip` once over whatever the source plays, at `volumeScale` of its volume.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
  // Holds every sound of the source where it is; a paused source is not playing.
  void Pause();
  void UnPause();
  // Ends every sound of the source.
  void Stop();

  // Whether the clip or a one-shot is sounding (false while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Seconds into the clip.
  float Time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // Advances the sounds by `dt` seconds of the frame clock (the audio module calls it).
  void Advance(double dt);
  // Whether anything is going (playing or paused); idle sources leave the module's list.
  bool IsBusy() const { return playing_ || !oneShots_.empty(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1.0f;
    double time = 0;
    AudioDevice::VoiceId voice = 0;
    uint64_t startedFrame = 0;
  };
  VoiceParams Params(float volumeScale, bool looping) const;
  void SyncVoices();
  void StopVoice(AudioDevice::VoiceId& voice);

  friend class AudioModule;
  bool tracked_ = false;
  bool playing_ = false;
  uint64_t startedFrame_ = 0;
  Ref<AudioClip> playingClip_;
  bool paused_ = false;
  double time_ = 0;
  AudioDevice::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
  VoiceParams sent_;
};

}  // namespace engine
