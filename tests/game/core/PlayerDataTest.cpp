/*
 * Checks the first-run rule of the player's store: launching the first scene runs the asset
 * manager's check, which keeps a store whose marker is exactly "true" and otherwise wipes it and
 * writes the defaults. The tests prepare the store after the Harness is built and before Launch,
 * then read it back. The later ones cover the manager itself, which outlives scene changes, drops
 * later copies and belongs to one runtime.
 */
#include <gtest/gtest.h>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

// Loads the game's first scene, as the game does at launch.
void Launch(Harness& h) { ASSERT_TRUE(h.Host().LoadFirstScene("")); }

// The fallbacks differ from the defaults on purpose: -1 or "unset" coming back means the key was
// never written, which a plain 0 or empty text would hide.
void ExpectDefaults() {
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::InitDataUser), "true");
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1");
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin, -1), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey(KesmarsType::NameUser));
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser, "unset"), "");
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::RateUs, -1), 0);
}

// Progress and settings a player might have, plus keys nobody names.
void FillStore() {
  // No marker is written here, so a launch right after this wipes everything; a test that wants
  // the store kept must add the marker itself.
  PlayerPrefs::SetInt(KesmarsType::Gold, 750);
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 9);
  PlayerPrefs::SetString("SoundVolume", "false");
  PlayerPrefs::SetString("properties", "{}");
  PlayerPrefs::SetFloat("Stray", 2.5f);
}

TEST(FirstRun, EmptyStoreGetsTheDefaultsAndSettingsReadAsOn) {
  Harness h;
  Launch(h);
  ExpectDefaults();
  // Read with "true" as the fallback, so the check holds whether the key is absent or stored as
  // on.
  for (const char* setting : {"SoundVolume", "MusicVolume", "Vibration"})
    EXPECT_EQ(PlayerPrefs::GetString(setting, "true"), "true") << setting;
  ASSERT_NE(AssetDataManager::GetInstance(), nullptr);
  EXPECT_NE(AssetDataManager::GetInstance()->LevelAssetData(), nullptr);
  EXPECT_NE(AssetDataManager::GetInstance()->SkinAssetData(), nullptr);
}

TEST(FirstRun, AnyMarkerButExactlyTrueWipesTheStore) {
  struct Case {
    const char* name;
    void (*mark)();
  };
  const Case cases[] = {
      {"missing", [] {}},
      {"True", [] { PlayerPrefs::SetString(KesmarsType::InitDataUser, "True"); }},
      {"1", [] { PlayerPrefs::SetString(KesmarsType::InitDataUser, "1"); }},
      {"false", [] { PlayerPrefs::SetString(KesmarsType::InitDataUser, "false"); }},
      {"true with a blank", [] { PlayerPrefs::SetString(KesmarsType::InitDataUser, "true "); }},
      {"an integer", [] { PlayerPrefs::SetInt(KesmarsType::InitDataUser, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    FillStore();
    // Comes after the store is filled and before the launch, the only moment at which the check
    // can see it.
    c.mark();
    Launch(h);
    ExpectDefaults();
    // None of these keys is among the defaults, so their absence shows that the whole store was
    // cleared, not just overwritten key by key.
    for (const char* stray : {"SoundVolume", "properties", "Stray"}) EXPECT_FALSE(PlayerPrefs::HasKey(stray)) << stray;
  }
}

TEST(FirstRun, MarkedStoreIsLeftAsItIs) {
  Harness h;
  FillStore();
  PlayerPrefs::SetString(KesmarsType::InitDataUser, "true");
  Launch(h);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), 750);
  EXPECT_EQ(PlayerPrefs::GetString("SoundVolume"), "false");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Stray"), 2.5f);
  // Keys the defaults would write stay missing; a missing level reads as 0.
  EXPECT_FALSE(PlayerPrefs::HasKey(KesmarsType::IDSkinCharacterOfPlayer));
  PlayerPrefs::DeleteKey(KesmarsType::CurrentLevelGamePlay);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 0);
}

TEST(FirstRun, DefaultsSurviveARestart) {
  Harness first;
  Launch(first);
  PlayerPrefs::SetInt(KesmarsType::Gold, 40);
  HarnessOptions again;
  // The second runtime opens the same data folder. Gold staying 40 instead of going back to 0
  // shows that it found the marker the first launch had written.
  again.dataDir = first.DataDir();
  {
    Harness second(again);
    Launch(second);
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), 40);
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1");
  }
}

TEST(AssetDataManager, LaterCopyGoesAtOnceAfterRunningTheCheck) {
  Harness h;
  Launch(h);
  AssetDataManager* first = AssetDataManager::GetInstance();
  ASSERT_NE(first, nullptr);
  PlayerPrefs::SetInt(KesmarsType::Gold, 120);

  // The first scene again: its manager is a copy of the persistent one.
  ASSERT_TRUE(h.LoadScene(SceneManager::SceneNames().front()));
  EXPECT_EQ(AssetDataManager::GetInstance(), first);
  EXPECT_EQ(FindObjectsOfType<AssetDataManager>(true).size(), 1u);  // gone before the frame ends
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), 120);           // its check found the marker
  h.Step(3);

  // The copy's check does run: with a broken marker it wipes the store as it goes.
  PlayerPrefs::SetString(KesmarsType::InitDataUser, "True");
  ASSERT_TRUE(h.LoadScene(SceneManager::SceneNames().front()));
  EXPECT_EQ(AssetDataManager::GetInstance(), first);
  ExpectDefaults();
  h.Step(3);
}

TEST(AssetDataManager, EachRuntimeRegistersItsOwnManager) {
  // Declared outside the block to outlive the first runtime, and a Ref so that it reads as empty
  // once its manager is gone.
  Ref<AssetDataManager> earlier;
  {
    Harness h;
    Launch(h);
    earlier = AssetDataManager::GetInstance();
    ASSERT_TRUE(earlier);
  }
  EXPECT_FALSE(earlier);
  Harness h;
  Launch(h);
  ASSERT_NE(AssetDataManager::GetInstance(), nullptr);
  // A raw address kept from the first runtime would prove nothing, as the new manager may be
  // allocated at the same place.
  EXPECT_NE(Ref<AssetDataManager>(AssetDataManager::GetInstance()), earlier);
}

}  // namespace
