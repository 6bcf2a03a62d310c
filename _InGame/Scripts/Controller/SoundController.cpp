#include "_InGame/Scripts/Controller/SoundController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(SoundController, Behaviour);
void SoundController::Reflect(FieldBuilder<SoundController>& f) {
  f.Field("musicSounds", &SoundController::musicSounds)
      .Field("sfxSound", &SoundController::sfxSound)
      .Field("emojiFunnySound", &SoundController::emojiFunnySound)
      .Field("emojiAngrySound", &SoundController::emojiAngrySound)
      .Field("musicSource", &SoundController::musicSource)
      .Field("sfxSource", &SoundController::sfxSource)
      .Field("barkingSource", &SoundController::barkingSource)
      .Field("emojiSource", &SoundController::emojiSource)
      .Field("walkingOnSnowSource", &SoundController::walkingOnSnowSource);
}

namespace {

// Sound is off only when the setting holds exactly "false"; "False" means on.
bool IsSoundOff() { return PlayerPrefs::GetString("SoundVolume", "true") == "false"; }

// The first row of that name, or null with the error "Sound Error, name <kind>: <name>".
const SoundList* FindSound(const std::vector<SoundList>& table, const std::string& name, const char* kind) {
  auto it = std::find_if(table.begin(), table.end(), [&](const SoundList& s) { return s.name == name; });
  if (it != table.end()) return &*it;
  Log::Error("Sound Error, name {}: {}", kind, name);
  return nullptr;
}

// Plays the row's clip once over whatever `source` plays, at the row's volume, then
// restarts the source's own clip (the scenes leave effect sources without one).
void PlayOnce(AudioSource* source, const SoundList& sound) {
  if (!source) return;
  source->volume = sound.volume;
  source->PlayOneShot(sound.clip.Get());
  source->Play();
}

}  // namespace

void SoundController::Awake() {
  if (!_instance) {
    _instance = this;
    DontDestroyOnLoad(GetGameObject());
  } else if (_instance.Get() != this) {
    // A copy from a later load of the first scene: it goes at the end of the frame.
    Destroy(GetGameObject());
    return;
  }
  const std::pair<const char*, const Ref<AudioSource>*> sources[] = {{"musicSource", &musicSource},
                                                                     {"sfxSource", &sfxSource},
                                                                     {"barkingSource", &barkingSource},
                                                                     {"emojiSource", &emojiSource},
                                                                     {"walkingOnSnowSource", &walkingOnSnowSource}};
  for (const auto& [field, source] : sources)
    if (!*source)
      Log::Error("SoundController on '{}' has no {}: its sounds are skipped", GetGameObject()->Name(), field);
}

void SoundController::Start() {
  playMusicFirstTime = true;
  PlayMusic("BgMusic_16");
  if (sfxSource) sfxSource->volume = PlayerPrefs::GetString("SoundVolume", "true") == "true" ? 1.0f : 0.0f;
  if (musicSource) musicSource->volume = PlayerPrefs::GetString("MusicVolume", "true") == "true" ? 0.2f : 0.0f;
}

void SoundController::PlayMusic(const std::string& name) {
  if (name == currentMusicName) return;
  const SoundList* sound = FindSound(musicSounds, name, "music");
  if (!sound || !musicSource) return;
  musicSource->clip = sound->clip;
  musicSource->Play();
  currentMusicName = name;
}

void SoundController::PlayQueueMusic(const std::string& name) {
  if (name.empty()) {
    ShuffleList();
    currentMusicIndex = 0;
  } else {
    auto it = std::find(musicQueue.begin(), musicQueue.end(), name);
    currentMusicIndex = it == musicQueue.end() ? 0 : static_cast<int>(it - musicQueue.begin());
  }
  if (musicQueue.empty()) return;
  const std::string track = musicQueue[currentMusicIndex];
  const SoundList* sound = FindSound(musicSounds, track, "music");
  if (!sound || !musicSource) return;
  musicSource->clip = sound->clip;
  musicSource->loop = false;
  musicSource->Play();
  // One waiting routine only: a routine left waiting by an earlier race would advance
  // the queue a second time at every track's end and skip tracks.
  StopCoroutine(musicQueueRoutine);
  musicQueueRoutine = StartCoroutine(PlayNextMusicWhenDone());
  currentMusicName = track;
}

Routine SoundController::PlayNextMusicWhenDone() {
  // A paused source counts as ended: after a lost race the next track starts at once.
  co_await WaitUntil{[this] { return !musicSource || !musicSource->IsPlaying(); }};
  musicQueueRoutine = {};  // this routine ends here; the call below starts the next
  if (++currentMusicIndex >= static_cast<int>(musicQueue.size())) {
    ShuffleList();
    currentMusicIndex = 0;
  }
  if (musicQueue.empty()) co_return;
  const std::string next = musicQueue[currentMusicIndex];
  PlayQueueMusic(next);
}

void SoundController::ShuffleList() {
  // One uniform key per name, then a stable sort on the keys.
  std::vector<std::pair<float, std::string>> keyed;
  keyed.reserve(musicQueue.size());
  for (std::string& name : musicQueue) keyed.emplace_back(Random::Value(), std::move(name));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  musicQueue.clear();
  for (auto& [key, name] : keyed) musicQueue.push_back(std::move(name));
}

void SoundController::PlaySFX(const std::string& name, bool varyPitch) {
  if (IsSoundOff()) return;
  const SoundList* sound = FindSound(sfxSound, name, "sound");
  if (!sound || !sfxSource) return;
  // The drawn pitch stays on the source for the effects after this one.
  if (varyPitch) sfxSource->pitch = Random::Range(0.7f, 1.3f);
  PlayOnce(sfxSource.Get(), *sound);
}

void SoundController::PlayBarkingSound() {
  if (IsSoundOff()) return;
  if (const SoundList* sound = FindSound(sfxSound, "DogBarking", "sound")) PlayOnce(barkingSource.Get(), *sound);
}

void SoundController::PlayRandomEmoji(const std::vector<SoundList>& table, const char* tableName) {
  if (IsSoundOff()) return;
  if (table.empty()) {
    Log::Error("Sound Error, {} is empty", tableName);
    return;
  }
  PlayOnce(emojiSource.Get(), table[Random::Range(0, static_cast<int>(table.size()))]);
}

void SoundController::PlayEmojiFunnySound() { PlayRandomEmoji(emojiFunnySound, "emojiFunnySound"); }

void SoundController::PlayEmojiAngrySound() { PlayRandomEmoji(emojiAngrySound, "emojiAngrySound"); }

void SoundController::PlaySoundFillUpBridgeSnow() {
  if (_isPlayingFillUpBridgeSnow) return;
  // The lock cycles with sound off as well; PlaySFX then plays nothing.
  _isPlayingFillUpBridgeSnow = true;
  PlaySFX("FillUpBridgeSnow", false);
  StartCoroutine(IEPlaySoundFillUpBridgeSnow());
}

Routine SoundController::IEPlaySoundFillUpBridgeSnow() {
  co_await WaitForSeconds{0.2f};
  _isPlayingFillUpBridgeSnow = false;
}

void SoundController::PlaySoundRollSnowBall() {
  if (_isRollingSnowBall) return;
  if (IsSoundOff()) return;  // without taking the lock
  _isRollingSnowBall = true;
  const SoundList* sound = FindSound(sfxSound, "RollSnowBall", "sound");
  if (sound && walkingOnSnowSource) {
    walkingOnSnowSource->pitch = Random::Range(0.7f, 1.3f);
    PlayOnce(walkingOnSnowSource.Get(), *sound);
  }
  StartCoroutine(IEPlaySoundRollSnowBall());
}

Routine SoundController::IEPlaySoundRollSnowBall() {
  co_await WaitForSeconds{0.888f};
  _isRollingSnowBall = false;
}

void SoundController::StartVibration() {
  // Read at each request, as the settings popup switches it at any time.
  if (_isVibrating || PlayerPrefs::GetString("Vibration", "true") == "false") return;
  _isVibrating = true;
  Device::Vibrate();
  StartCoroutine(ResetVibration());
}

Routine SoundController::ResetVibration() {
  co_await WaitForSeconds{0.5f};
  _isVibrating = false;
}

void SoundController::StopSFX() {
  if (sfxSource) sfxSource->Stop();
}

void SoundController::StopMusic() {
  if (musicSource) musicSource->Stop();
}
