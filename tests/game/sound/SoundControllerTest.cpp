#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Sound/ButtonClick.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

const std::vector<std::string> kRaceTracks = {"BgMusic_8", "BgMusic_9", "BgMusic_12", "BgMusic_13"};

// The game's first scene, through its start step.
SoundController* Launch(Harness& h) {
  if (!h.Host().LoadFirstScene("")) return nullptr;
  h.Step();
  return SoundController::GetInstance();
}

std::string Playing(const AudioSource* source) {
  return source->IsPlaying() && source->clip ? source->clip->Name() : "";
}

// Runs the current music out and returns the track that follows, which must start
// exactly one frame after the end.
std::string NextTrack(Harness& h, AudioSource* music) {
  music->SetTime(music->clip->Length() - 0.05f);
  if (!h.StepUntil([&] { return !music->IsPlaying(); }, 1.0)) return "(did not end)";
  h.Step();
  return Playing(music);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Counts the sounds started on a source while `ask` runs before every frame.
struct StartCounter {
  std::vector<double> startedAt;
  bool was = false;
  void Poll(const AudioSource* s) {
    if (s->IsPlaying() && !was) startedAt.push_back(Time::ElapsedDouble());
    was = s->IsPlaying();
  }
};

TEST(SoundController, FirstSceneStartsTheHomeMusicAndSurvivesSceneLoads) {
  Harness h;
  SoundController* sound = Launch(h);
  ASSERT_NE(sound, nullptr);
  AudioSource* music = sound->musicSource.Get();
  EXPECT_EQ(Playing(music), "BgMusic_16");
  EXPECT_TRUE(music->loop);  // from the scene, until the first race
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
  EXPECT_FLOAT_EQ(sound->sfxSource->volume, 1.0f);
  EXPECT_TRUE(sound->playMusicFirstTime);

  h.StepSeconds(1.0);
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step();
  EXPECT_EQ(SoundController::GetInstance(), sound);
  EXPECT_EQ(Playing(music), "BgMusic_16");
  EXPECT_GT(music->Time(), 1.0f);  // not restarted

  // The first scene again: its controller is a copy that goes at the end of the frame.
  ASSERT_TRUE(h.LoadScene("SplashScene"));
  EXPECT_EQ(SoundController::GetInstance(), sound);
  h.Step();
  EXPECT_EQ(FindObjectsOfType<SoundController>(true).size(), 1u);
  EXPECT_EQ(SoundController::GetInstance(), sound);
  EXPECT_EQ(Playing(music), "BgMusic_16");
}

TEST(SoundController, EveryNameTheGamePlaysIsInItsTable) {
  Harness h;
  SoundController* sound = Launch(h);
  ASSERT_NE(sound, nullptr);
  auto has = [](const std::vector<SoundList>& table, const std::string& name) {
    return std::any_of(table.begin(), table.end(), [&](const SoundList& s) { return s.name == name && s.clip; });
  };
  for (const char* name : {"BgMusic_16", "BgMusic_8", "BgMusic_9", "BgMusic_12", "BgMusic_13"})
    EXPECT_TRUE(has(sound->musicSounds, name)) << name;
  for (const char* name : {"SnowBallExplosion", "StartSlideBridge", "StartSpringBridge", "Grounding", "Firework_1",
                           "Firework_2", "Level_Complete", "Level_Fail", "CoinBag", "Coin", "ButtonClick",
                           "FillUpBridgeSnow", "DogBarking", "RollSnowBall"})
    EXPECT_TRUE(has(sound->sfxSound, name)) << name;
  EXPECT_FALSE(sound->emojiFunnySound.empty());
  EXPECT_FALSE(sound->emojiAngrySound.empty());
  for (const auto* table : {&sound->emojiFunnySound, &sound->emojiAngrySound})
    for (const SoundList& s : *table) EXPECT_TRUE(s.clip) << s.name;
  // Race music lasts long enough to be music.
  for (const SoundList& s : sound->musicSounds) EXPECT_GT(s.clip->Length(), 50.0f) << s.name;
}

TEST(SoundController, SettingsTurnEffectsOffOnlyWhenExactlyFalse) {
  struct Case {
    const char* label;
    std::optional<std::string> soundVolume, musicVolume;
    bool effectsOn;
    float sfxStartVolume, musicStartVolume;
  };
  // The start step compares with "true", the effects with "false": "False" plays
  // effects but starts the effect source silent.
  const Case cases[] = {
      {"missing", std::nullopt, std::nullopt, true, 1.0f, 0.2f},
      {"true", "true", "true", true, 1.0f, 0.2f},
      {"false", "false", "false", false, 0.0f, 0.0f},
      {"False", "False", "False", true, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    PlayerPrefs::SetString(KesmarsType::InitDataUser, "true");  // no first-run wipe
    if (c.soundVolume) PlayerPrefs::SetString("SoundVolume", *c.soundVolume);
    if (c.musicVolume) PlayerPrefs::SetString("MusicVolume", *c.musicVolume);
    SoundController* sound = Launch(h);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->sfxSource->volume, c.sfxStartVolume);
    EXPECT_FLOAT_EQ(sound->musicSource->volume, c.musicStartVolume);
    EXPECT_EQ(Playing(sound->musicSource.Get()), "BgMusic_16");  // music ignores the setting

    sound->PlaySFX("Coin", false);
    sound->PlayBarkingSound();
    sound->PlayEmojiFunnySound();
    sound->PlaySoundRollSnowBall();
    EXPECT_EQ(sound->sfxSource->IsPlaying(), c.effectsOn);
    EXPECT_EQ(sound->barkingSource->IsPlaying(), c.effectsOn);
    EXPECT_EQ(sound->emojiSource->IsPlaying(), c.effectsOn);
    EXPECT_EQ(sound->walkingOnSnowSource->IsPlaying(), c.effectsOn);
    h.StepSeconds(1.0);
    sound->PlayEmojiAngrySound();
    EXPECT_EQ(sound->emojiSource->IsPlaying(), c.effectsOn);

    // With sound off the lookup is skipped, so a missing name logs nothing.
    sound->PlaySFX("NoSuchSound", false);
    EXPECT_EQ(Log::Contains("Sound Error, name sound: NoSuchSound", LogLevel::Error), c.effectsOn);
  }
}

TEST(SoundController, LocksWithSoundOff) {
  Harness h;
  SoundController* sound = Launch(h);
  ASSERT_NE(sound, nullptr);
  AudioSource* sfx = sound->sfxSource.Get();
  AudioSource* roll = sound->walkingOnSnowSource.Get();

  // The fill lock cycles with sound off: the request is taken though nothing plays.
  PlayerPrefs::SetString("SoundVolume", "false");
  sound->PlaySoundFillUpBridgeSnow();
  sound->PlaySoundRollSnowBall();
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_FALSE(roll->IsPlaying());
  PlayerPrefs::SetString("SoundVolume", "true");
  sound->PlaySoundFillUpBridgeSnow();
  EXPECT_FALSE(sfx->IsPlaying());
  // The roll sound did not take its lock while off, so it resumes at once.
  sound->PlaySoundRollSnowBall();
  EXPECT_TRUE(roll->IsPlaying());

  h.StepSeconds(0.2);
  sound->PlaySoundFillUpBridgeSnow();
  EXPECT_TRUE(sfx->IsPlaying());
}

TEST(SoundController, RateLocksHoldOnSimulatedTime) {
  // Short clips, so that every sound that starts can be seen starting.
  AudioClip blip(std::vector<int16_t>(50, 0), 1, 1000);
  Harness h;
  SoundController* sound = Launch(h);
  ASSERT_NE(sound, nullptr);
  for (SoundList& s : sound->sfxSound)
    if (s.name == "RollSnowBall" || s.name == "FillUpBridgeSnow") s.clip = &blip;

  // The snowball and the steering both ask every frame.
  StartCounter rolls, fills;
  for (int frame = 0; frame < 180; ++frame) {
    sound->PlaySoundRollSnowBall();
    sound->PlaySoundRollSnowBall();
    if (frame < 60) sound->PlaySoundFillUpBridgeSnow();
    rolls.Poll(sound->walkingOnSnowSource.Get());
    fills.Poll(sound->sfxSource.Get());
    h.Step();
  }
  EXPECT_EQ(rolls.startedAt.size(), 4u);  // 0, ~0.9, ~1.8, ~2.7 s
  EXPECT_EQ(fills.startedAt.size(), 5u);  // 0, 0.2, 0.4, 0.6, 0.8 s
  const double frame = 1.0 / 60.0;
  for (size_t i = 1; i < rolls.startedAt.size(); ++i) {
    EXPECT_GE(rolls.startedAt[i] - rolls.startedAt[i - 1], 0.888 - 1e-6);
    EXPECT_LE(rolls.startedAt[i] - rolls.startedAt[i - 1], 0.888 + frame + 1e-6);
  }
  for (size_t i = 1; i < fills.startedAt.size(); ++i)
    EXPECT_NEAR(fills.startedAt[i] - fills.startedAt[i - 1], 0.2, frame / 2);

  // Vibration: one per 0.5 s, requests in between dropped.
  const int before = Device::VibrationCount();
  sound->StartVibration();
  h.StepSeconds(0.3);
  sound->StartVibration();
  EXPECT_EQ(Device::VibrationCount(), before + 1);
  h.StepSeconds(0.3);
  sound->StartVibration();
  EXPECT_EQ(Device::VibrationCount(), before + 2);
}

TEST(SoundController, PlayMusicAndEffectPitch) {
  Harness h;
  SoundController* sound = Launch(h);
  ASSERT_NE(sound, nullptr);
  AudioSource* music = sound->musicSource.Get();

  // The current music is not restarted, even once it has stopped.
  music->Stop();
  sound->PlayMusic("BgMusic_16");
  EXPECT_FALSE(music->IsPlaying());
  sound->PlayMusic("BgMusic_12");
  sound->PlayMusic("BgMusic_99");
  EXPECT_TRUE(Log::Contains("Sound Error, name music: BgMusic_99", LogLevel::Error));
  EXPECT_EQ(Playing(music), "BgMusic_12");

  // A varied pitch stays for the effects after it, until another is drawn.
  AudioSource* sfx = sound->sfxSource.Get();
  sound->PlaySFX("CoinBag", true);
  const float drawn = sfx->pitch;
  EXPECT_GE(drawn, 0.7f);
  EXPECT_LE(drawn, 1.3f);
  sound->PlaySFX("Coin", false);
  EXPECT_EQ(sfx->pitch, drawn);
  sound->PlaySFX("CoinBag", true);
  EXPECT_NE(sfx->pitch, drawn);

  // A button plays its effect through the controller.
  sfx->Stop();
  GameObject::Create("Button")->AddComponent<ButtonClick>()->PlaySFXButtonClick();
  EXPECT_TRUE(sfx->IsPlaying());
}

TEST(SoundController, ButtonWithoutTheFirstSceneWarns) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  GameObject::Create("Button")->AddComponent<ButtonClick>()->PlaySFXButtonClick();
  EXPECT_TRUE(Log::Contains("no SoundController", LogLevel::Warning));
}

// The race music queue, from the home music of the first scene.
class MusicQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    sound = Launch(h);
    ASSERT_NE(sound, nullptr);
    music = sound->musicSource.Get();
  }
  Harness h;
  SoundController* sound = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(MusicQueue, PlaysEveryTrackOncePerShuffledCycle) {
  sound->PlayQueueMusic("");
  EXPECT_FALSE(music->loop);
  std::vector<std::string> played{Playing(music)};
  for (int i = 0; i < 7; ++i) played.push_back(NextTrack(h, music));
  const std::vector<std::string> first(played.begin(), played.begin() + 4), second(played.begin() + 4, played.end());
  EXPECT_EQ(Sorted(first), Sorted(kRaceTracks));
  EXPECT_EQ(Sorted(second), Sorted(kRaceTracks));
  EXPECT_FALSE(music->loop);

  // A named start takes that track's place in the present order without reshuffling;
  // a name outside the queue starts at its first place.
  sound->PlayQueueMusic(second[1]);
  EXPECT_EQ(Playing(music), second[1]);
  EXPECT_EQ(NextTrack(h, music), second[2]);
  sound->PlayQueueMusic("BgMusic_16");
  EXPECT_EQ(Playing(music), second[0]);
  EXPECT_EQ(NextTrack(h, music), second[1]);
}

TEST_F(MusicQueue, PausedMusicCountsAsEnded) {
  sound->PlayQueueMusic("");
  const std::string first = Playing(music);
  h.StepSeconds(2.0);

  // As after a lost race: the next frame starts the next track of the same order.
  music->Pause();
  h.Step();
  const std::string second = Playing(music);
  EXPECT_FALSE(second.empty());
  EXPECT_NE(second, first);
  EXPECT_LT(music->Time(), 0.1f);
}

TEST_F(MusicQueue, TwoRacesSkipNoTrack) {
  // The first scene's one-time new-version check ends once the remote switches are
  // read; it ends first, so that the counts below see the music queue's routines.
  ASSERT_TRUE(h.StepUntil([] { return RemoteConfigData::GetInstance()->isGetDataConfigFromKorvane; }, 5.0));
  h.StepSeconds(0.2);
  // Race one, lost after its second track has begun.
  sound->PlayQueueMusic("");
  NextTrack(h, music);
  const size_t routinesInARace = h.Rt().Routines().Count();
  music->Pause();
  h.Step();
  const std::string third = Playing(music);

  // Home: the home music plays once; when it ends the race music goes on.
  sound->PlayMusic("BgMusic_16");
  EXPECT_EQ(Playing(music), "BgMusic_16");
  EXPECT_FALSE(music->loop);
  const std::string fourth = NextTrack(h, music);
  EXPECT_NE(fourth, third);
  EXPECT_NE(std::find(kRaceTracks.begin(), kRaceTracks.end(), fourth), kRaceTracks.end());

  // Race two: one queue routine still, and each track of the new order once.
  sound->PlayQueueMusic("");
  EXPECT_EQ(h.Rt().Routines().Count(), routinesInARace);
  std::vector<std::string> played{Playing(music)};
  for (int i = 0; i < 3; ++i) played.push_back(NextTrack(h, music));
  EXPECT_EQ(Sorted(played), Sorted(kRaceTracks));
  EXPECT_EQ(h.Rt().Routines().Count(), routinesInARace);
}

}  // namespace
