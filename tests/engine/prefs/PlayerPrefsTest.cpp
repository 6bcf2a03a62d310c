#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

std::filesystem::path FreshDir(const char* name) {
  auto d = std::filesystem::temp_directory_path() /
           (std::string("frostlane-prefs-") + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

TEST(PlayerPrefs, TypedValuesAndDefaults) {
  Harness h;
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
  PlayerPrefs::SetInt("Gold", 120);
  PlayerPrefs::SetFloat("Volume", 0.5f);
  PlayerPrefs::SetString("NameUser", "Frost");
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 120);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("NameUser"), "Frost");
  EXPECT_EQ(PlayerPrefs::GetInt("NameUser", -1), -1);  // another type reads as the default
  EXPECT_TRUE(PlayerPrefs::HasKey("Gold"));
  PlayerPrefs::DeleteKey("Gold");
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("NameUser"));
}

TEST(PlayerPrefs, AcknowledgedWritesSurviveAKilledProcess) {
  auto dir = FreshDir("kill");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      PrefsModule store(dir / "prefs.db");
      PlayerPrefs::SetInt("CurrentLevelGamePlay", 7);
      PlayerPrefs::SetString("IDSkinCharacterOfPlayer", "0_1_5");
      kill(getpid(), SIGKILL);  // no destructor, no close
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  HarnessOptions o;
  o.dataDir = dir;
  Harness h(o);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelGamePlay"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("IDSkinCharacterOfPlayer"), "0_1_5");
  std::filesystem::remove_all(dir);
}

TEST(PlayerPrefs, CorruptStoreIsMovedAsideAndTheGameStartsEmpty) {
  auto dir = FreshDir("corrupt");
  {
    std::ofstream bad(dir / "prefs.db", std::ios::binary);
    bad << "this is not a database, just some bytes that ruin the header" << std::string(4096, 'x');
  }
  HarnessOptions o;
  o.dataDir = dir;
  Harness h(o);
  EXPECT_TRUE(Log::Contains("unreadable or corrupt", LogLevel::Error));
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
  PlayerPrefs::SetInt("Gold", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 5);
  bool asideKept = false;
  for (auto& e : std::filesystem::directory_iterator(dir))
    asideKept = asideKept || e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
  EXPECT_TRUE(asideKept);
  std::filesystem::remove_all(dir);
}

}  // namespace
