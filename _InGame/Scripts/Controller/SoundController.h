// The game's one sound service, made in the first scene and kept across scene loads:
// music and effects by name from the scene's tables, the shuffled race-music queue,
// the special sounds with their own sources and re-trigger locks (dog bark, emoji
// voices, snowball roll, bridge fill), and the device vibration. It follows the
// settings "SoundVolume", "MusicVolume" and "Vibration" of the player's store.
#pragma once

#include <string>
#include <vector>

#include "_InGame/Scripts/Sound/SoundList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class SoundController : public engine::Behaviour {
  FL_OBJECT(SoundController)
 public:
  std::vector<SoundList> musicSounds;
  // Effects; "DogBarking" and "RollSnowBall" live here too.
  std::vector<SoundList> sfxSound;
  // Voices of the knocking racer's and of the knocked racer's emoji bubble.
  std::vector<SoundList> emojiFunnySound;
  std::vector<SoundList> emojiAngrySound;

  // Other parts use three of them directly: the race pauses the music after a loss, a
  // dog stops its bark, the settings popup sets the music and effect volumes.
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> sfxSource;
  engine::Ref<engine::AudioSource> barkingSource;
  engine::Ref<engine::AudioSource> emojiSource;
  engine::Ref<engine::AudioSource> walkingOnSnowSource;

  // Set at start; nothing reads it.
  bool playMusicFirstTime = false;

  static SoundController* GetInstance() { return _instance.Get(); }

  // Music by name; the music started last is not restarted, even when it has ended.
  void PlayMusic(const std::string& name);
  // Starts the race music at `name`'s place in the queue; an empty name reshuffles the
  // queue and starts at its first track. Each track that ends starts the next one.
  void PlayQueueMusic(const std::string& name);
  // An effect by name, over the effects still sounding; `varyPitch` draws a new pitch
  // that later effects keep.
  void PlaySFX(const std::string& name, bool varyPitch);
  void PlayBarkingSound();
  void PlayEmojiFunnySound();
  void PlayEmojiAngrySound();
  // At most one roll sound per 0.888 s, however often it is asked for.
  void PlaySoundRollSnowBall();
  // At most one fill sound per 0.2 s.
  void PlaySoundFillUpBridgeSnow();
  // One vibration; requests within 0.5 s of it are dropped, and every request while
  // "Vibration" is stored as "false".
  void StartVibration();
  void StopSFX();
  void StopMusic();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ResetVibration();
  engine::Routine IEPlaySoundFillUpBridgeSnow();
  engine::Routine IEPlaySoundRollSnowBall();
  engine::Routine PlayNextMusicWhenDone();
  void ShuffleList();
  void PlayRandomEmoji(const std::vector<SoundList>& table, const char* tableName);

  static inline engine::Ref<SoundController> _instance;

  bool _isVibrating = false;
  bool _isPlayingFillUpBridgeSnow = false;
  bool _isRollingSnowBall = false;
  std::string currentMusicName;
  std::vector<std::string> musicQueue{"BgMusic_8", "BgMusic_12", "BgMusic_13", "BgMusic_9"};
  int currentMusicIndex = 0;
  // The one routine waiting for the current queue track to end.
  engine::Coroutine musicQueueRoutine;
};
