/*
 * Checks audio from raw bytes up to a real output device. Decoding is tested directly on file
 * contents. Source playback runs on the fixture's Harness, where tests start a source, step game
 * time and then ask whether it still plays, so timing follows stepped frames and not a sound card.
 * The OpenAL tests open a two-voice device themselves and skip unless the environment selects the
 * null driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "tests/support/AudioAssets.h"

using namespace engine;

namespace {

const std::string kAssets = std::string(FROSTLANE_TEST_DATA) + "/audio/assets";

std::vector<uint8_t> ReadFile(const std::string& rel) {
  std::ifstream in(kAssets + "/" + rel, std::ios::binary);
  // A file that can't be opened gives an empty vector, not an exception, so a wrong name shows up
  // as a decode failure in the caller.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A silent clip of `seconds` at 1000 frames per second.
std::unique_ptr<AudioClip> Silence(float seconds) {
  // The vector's elements start at zero, which is the silence: 0.6 s gives 600 mono frames. Tests
  // hand the source a raw clip.get(), so their local unique_ptr must outlive the steps that play
  // it.
  return std::make_unique<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
}

TEST(AudioClipDecode, ReadsWavAndOggAndRefusesBrokenFiles) {
  struct Case {
    const char* file;
    int channels, frequency;
    float length;
    const char* error;
  };
  // A row with an error text expects refusal, and its three numbers are not looked at.
  const Case cases[] = {
      {"sounds/Tone1s.wav", 1, 8000, 1.0f, nullptr},
      {"sounds/Stereo8bit.wav", 2, 8000, 0.25f, nullptr},
      {"sounds/Half.ogg", 2, 22050, 0.5f, nullptr},
      {"sounds/Truncated.wav", 0, 0, 0, "runs past the end"},
      {"scenes/Jukebox.json", 0, 0, 0, "neither a WAV nor an OGG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto clip = AudioClip::Decode(ReadFile(c.file), error);
    if (c.error) {
      EXPECT_FALSE(clip);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->Frequency(), c.frequency);
    EXPECT_NEAR(clip->Length(), c.length, 0.01f);
  }
  // A forged header that claims a huge chunk must not read past the data.
  std::vector<uint8_t> forged = ReadFile("sounds/Tone1s.wav");
  // In the common 44-byte WAV header, bytes 40 to 43 hold the size of the sample data. All 0xff
  // claims 4,294,967,295 bytes while none follow.
  forged.resize(44);
  forged[40] = forged[41] = forged[42] = forged[43] = 0xff;
  std::string error;
  EXPECT_FALSE(AudioClip::Decode(forged, error));
  EXPECT_FALSE(AudioClip::Decode({}, error));
}

class Audio : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs with a null source.
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  // Steps until the source stops playing; returns the game time it stopped at.
  double StepUntilSilent(double maxSeconds) {
    // The result of StepUntil is ignored. A source that never falls silent shows up as a stop time
    // too late for the caller's comparison.
    h.StepUntil([&] { return !source->IsPlaying(); }, maxSeconds);
    return Time::ElapsedDouble();
  }
  // gtest builds a new fixture for each test, so each starts with its own runtime. The source
  // belongs to its game object; the pointer below only borrows it.
  Harness h{AudioAssets()};
  AudioSource* source = nullptr;
};

TEST_F(Audio, HeadlessRunsUseTheNullDeviceWithoutWarning) {
  ASSERT_TRUE(AudioModule::Current());
  EXPECT_STREQ(AudioModule::Current()->Device().Name(), "null");
  EXPECT_FALSE(Log::Contains("audio:", LogLevel::Warning));
}

TEST_F(Audio, ClipEndsAfterItsLengthOverPitch) {
  auto clip = Silence(1.0f);
  // Playing time is length over pitch: 1 s at pitch 2 takes 0.5 s, or 30 frames of 1/60 s, and at
  // pitch 0.5 it takes 2 s, or 120 frames. The tolerance is far below one frame, so stopping a
  // frame early or late fails.
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(pitch);
    source->clip = clip.get();
    source->pitch = pitch;
    double start = Time::ElapsedDouble();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    double stopped = StepUntilSilent(5.0);
    EXPECT_NEAR(stopped - start, 1.0 / pitch, 1e-5);
    EXPECT_EQ(source->Time(), 0.0f);
  }
}

TEST_F(Audio, PausedSourceIsNotPlayingAndResumesWhereItWas) {
  auto clip = Silence(1.0f);
  source->clip = clip.get();
  source->Play();
  h.StepSeconds(0.3);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  float heldAt = source->Time();
  EXPECT_NEAR(heldAt, 0.3f, 1e-4f);
  // Longer than the 0.7 s left in the clip, so a position that kept moving during the pause could
  // not go unnoticed.
  h.StepSeconds(2.0);
  EXPECT_EQ(source->Time(), heldAt);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  double resumed = Time::ElapsedDouble();
  // Only the rest is played after resuming: 1.0 - 0.3 = 0.7 s.
  EXPECT_NEAR(StepUntilSilent(2.0) - resumed, 0.7, 1e-4);
}

TEST_F(Audio, RoutineWaitingForTheEndSeesAPauseAsTheEnd) {
  // The race music queue waits once per frame for its source to stop playing.
  auto clip = Silence(10.0f);
  source->clip = clip.get();
  source->Play();
  bool ended = false;
  // The coroutine reaches its captures through the lambda object, so the lambda must be a named
  // local that outlives the routine. A temporary would leave it with dangling references.
  auto waiter = [&]() -> Routine {
    co_await WaitUntil{[&] { return !source->IsPlaying(); }};
    ended = true;
  };
  source->StartCoroutine(waiter());
  h.StepSeconds(0.5);
  source->Pause();
  // One frame is enough, because the condition is polled again on each frame.
  h.Step();
  EXPECT_TRUE(ended);
}

TEST_F(Audio, LoopingClipWrapsAndKeepsPlaying) {
  auto clip = Silence(0.5f);
  source->clip = clip.get();
  source->loop = true;
  source->Play();
  h.StepSeconds(1.25);
  EXPECT_TRUE(source->IsPlaying());
  // 1.25 s is two full passes of 0.5 s plus 0.25 s into the third.
  EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, OneShotsOverlapAndStopEndsThemAll) {
  // The long shot runs from 0 to 0.6 s and the short one from 0.1 to 0.3 s. The checks fall at 0.4
  // s, with one left, and 0.65 s, with none. IsPlaying counts one-shots even though the source's
  // own clip is never set.
  auto shortClip = Silence(0.2f), longClip = Silence(0.6f);
  source->PlayOneShot(longClip.get(), 0.5f);
  h.StepSeconds(0.1);
  source->PlayOneShot(shortClip.get());
  h.StepSeconds(0.3);  // the short one is over, the long one still sounds
  EXPECT_TRUE(source->IsPlaying());
  h.StepSeconds(0.25);
  EXPECT_FALSE(source->IsPlaying());

  source->PlayOneShot(longClip.get());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Log::Contains("PlayOneShot on 'Speaker' was given no clip", LogLevel::Warning));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, PlayWithoutAClipDoesNothingAndSwitchingOffStops) {
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  auto clip = Silence(1.0f);
  source->clip = clip.get();
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, SceneSourcesLoadTheirClipsAndPlayOnAwake) {
  ASSERT_TRUE(h.LoadScene("Jukebox"));
  auto* music = h.Find<AudioSource>("Music");
  auto* sfx = h.Find<AudioSource>("Sfx");
  ASSERT_TRUE(music && sfx);
  ASSERT_TRUE(sfx->clip);
  EXPECT_NEAR(sfx->clip->Length(), 0.5f, 0.01f);
  h.StepSeconds(3.0);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(sfx->IsPlaying());
  sfx->Play();
  // Just past the 0.5 s clip, so the sound has played out.
  h.StepSeconds(0.6);
  EXPECT_FALSE(sfx->IsPlaying());
  // Volume is clamped on setting: 2.0 is stored as 1.0.
  AudioListener::SetVolume(2.0f);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(Audio, MissingOrBrokenSoundFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(AssetDatabase::Current()->LoadAsset(typeid(AudioClip), "sounds/Nowhere", error));
  EXPECT_NE(error.find("sounds/Nowhere"), std::string::npos) << error;
  EXPECT_FALSE(AssetDatabase::Current()->LoadAsset(typeid(AudioClip), "sounds/Truncated", error));
  EXPECT_NE(error.find("sounds/Truncated"), std::string::npos) << error;
  // An intact file still loads after the two failures.
  EXPECT_TRUE(AssetDatabase::Current()->Load<AudioClip>("sounds/Tone1s"));
}

// A headless run never plays a sample: sounds from files stay in their files until a
// device asks for them, and go again once the device holds its own copy.
TEST_F(Audio, ClipsFromFilesDecodeOnlyWhenADeviceAsksAndLetTheSamplesGo) {
  for (const char* name : {"sounds/Tone1s", "sounds/Stereo8bit", "sounds/Half"}) {
    SCOPED_TRACE(name);
    auto* clip = AssetDatabase::Current()->Load<AudioClip>(name);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->SamplesInMemory());
    source->clip = clip;
    source->Play();
    h.StepSeconds(0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(clip->SamplesInMemory());  // the null device asks for nothing
    source->Stop();

    // Assets are loaded by a name without extension, but ReadFile needs the real file name.
    const std::string file = std::string(name) + (std::string(name) == "sounds/Half" ? ".ogg" : ".wav");
    std::string error;
    auto whole = AudioClip::Decode(ReadFile(file), error);
    ASSERT_TRUE(whole) << error;
    // Frame count and length are compared before Samples() is called, so they must be right while
    // the samples are still in the file. Samples() then decodes them into memory.
    EXPECT_EQ(clip->FrameCount(), whole->FrameCount());
    EXPECT_EQ(clip->Length(), whole->Length());
    EXPECT_EQ(clip->Samples(), whole->Samples());
    EXPECT_TRUE(clip->SamplesInMemory());
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->SamplesInMemory());
    EXPECT_EQ(clip->Samples(), whole->Samples());  // and they come back when asked again
    clip->ReleaseSamples();
  }
  // A clip made from samples has nowhere to get them again, so it keeps them.
  auto made = Silence(0.5f);
  // Releasing does nothing here: all 0.5 * 1000 = 500 samples remain.
  made->ReleaseSamples();
  EXPECT_EQ(made->Samples().size(), 500u);
  EXPECT_FALSE(Log::Contains("sound \"", LogLevel::Error));
}

TEST(OpenALBackEnd, UploadedClipFromAFileLetsItsSamplesGo) {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  // Skipping on any other value keeps the test from opening a real sound card.
  if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
  Harness h{AudioAssets()};
  auto* clip = AssetDatabase::Current()->Load<AudioClip>("sounds/Tone1s");
  ASSERT_TRUE(clip);
  std::string error;
  auto device = OpenALAudioDevice::Open(error, 2);
  ASSERT_TRUE(device) << error;
  // The module takes over the device but only refers to the harness's database, so the harness is
  // declared first and destroyed last.
  AudioModule module(std::move(device), *AssetDatabase::Current());
  // BufferOf uploads the clip on request, and a buffer id of 0 would mean failure. After the
  // upload the clip's own samples are dropped.
  EXPECT_NE(module.BufferOf(*clip), 0u);
  EXPECT_FALSE(clip->SamplesInMemory());
}

// The real back end on OpenAL Soft's null output (ALSOFT_DRIVERS=null in the tests).
TEST(OpenALBackEnd, PlaysPausesAndStopsVoicesOnAnOpenedDevice) {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
  std::string error;
  auto device = OpenALAudioDevice::Open(error, 2);
  ASSERT_TRUE(device) << error;
  auto clip = Silence(2.0f);
  auto buffer = device->CreateBuffer(*clip);
  ASSERT_NE(buffer, 0u);
  VoiceParams p;
  auto a = device->Play(buffer, p, 0.5f);
  auto b = device->Play(buffer, p, 0.0f);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(device->VoiceIsPlaying(a));
  EXPECT_EQ(device->Play(buffer, p, 0.0f), 0u);  // two voices, both busy
  device->SetPaused(a, true);
  EXPECT_FALSE(device->VoiceIsPlaying(a));
  device->Stop(a);
  // A paused voice still holds its slot until it is stopped. With a stopped, only b is counted.
  EXPECT_EQ(device->BusyVoices(), 1);
  auto c = device->Play(buffer, p, 0.0f);  // reuses a's voice under a new id
  device->Stop(a);                         // the stale id touches nothing
  EXPECT_TRUE(device->VoiceIsPlaying(c));
  device->DeleteBuffer(buffer);  // detaches it from the voices still using it
  // b and c both used the buffer, so deleting it takes the count from 2 to 0.
  EXPECT_EQ(device->BusyVoices(), 0);
}

}  // namespace
