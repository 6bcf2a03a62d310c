/*
 * Drives the preference store through the static PlayerPrefs calls and checks what is left on disk
 * after kills, corruption, races and refused writes. Those calls act on the Harness or PrefsModule
 * alive in the process, so the tests build one first. Crashes, dropped privileges and resource
 * limits happen in a forked child, whose state ends with it. The parent judges by exit status,
 * then by looking at the same folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>

#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {

// The name keeps the tests of one run apart and the process id keeps parallel runs apart: "kill"
// in process 1234 gives frostlane-prefs-kill-1234 under the temporary folder.
std::filesystem::path FreshDir(const char* name) {
  auto d = std::filesystem::temp_directory_path() /
           (std::string("frostlane-prefs-") + name + "-" + std::to_string(getpid()));
  // The race test asks for the same name on each attempt, and an aborted run may leave a folder
  // behind, so old content has to go first.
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
  // "NameUser" outlived the deletion of "Gold", so its absence afterwards is the work of this
  // call.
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
    // Reached only if the signal could not be sent. The normal exit then fails the WIFSIGNALED
    // check in the parent, and _exit keeps the child from running the remaining tests.
    _exit(0);
  }
  int status = 0;
  // The child must be gone before the folder is opened again, so that the parent is the only user
  // of the store.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  HarnessOptions o;
  // The harness keeps its store in prefs.db inside this folder, the very file the child wrote.
  o.dataDir = dir;
  Harness h(o);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelGamePlay"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("IDSkinCharacterOfPlayer"), "0_1_5");
  std::filesystem::remove_all(dir);
}

TEST(PlayerPrefs, CorruptStoreIsMovedAsideAndTheGameStartsEmpty) {
  auto dir = FreshDir("corrupt");
  {
    // The inner scope closes the stream, so the bytes are on file before the harness opens it.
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
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test; whatever follows the dash is left open.
  for (auto& e : std::filesystem::directory_iterator(dir))
    asideKept = asideKept || e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
  EXPECT_TRUE(asideKept);
  std::filesystem::remove_all(dir);
}

// Runs `body` in a child process (as an unprivileged user when the tests run as root, so
// folder permissions hold) and returns its exit code; the child prints what went wrong.
int InChild(const std::function<int()>& body, bool unprivileged = false) {
  // The child works on a copy of the parent's memory: the body may read what it captured, but its
  // changes never come back. Only the exit code does.
  pid_t child = fork();
  if (child == 0) {
    Log::ClearCaptured();  // what the parent logged before is not the child's
    // The group goes first, because a process that has given up root may no longer change its
    // group. Code 90 stands apart from the small failure counts a body returns.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal must not look like success: SIGKILL, number 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first-run step as the game runs it: when "InitDataUser" is not "true", clear and
// write the defaults in one batch.
int FirstRun(const std::filesystem::path& dir, int startFd) {
  Log::ClearCaptured();
  char go;
  // Holds the child until the parent has forked both. The parent writes two bytes and each child
  // takes one.
  if (read(startFd, &go, 1) != 1) return 91;
  PrefsModule store(dir / "prefs.db");
  // A missing key reads as "false", so a fresh store takes this branch, while a process that comes
  // second and finds "true" leaves the values alone.
  if (PlayerPrefs::GetString("InitDataUser", "false") != "true") {
    PrefsBatch batch;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("CurrentLevelGamePlay", 1);
    PlayerPrefs::SetInt("Gold", 0);
    PlayerPrefs::SetString("IDSkinCharacterOfPlayer", "0_1");
    PlayerPrefs::SetString("InitDataUser", "true");
    PlayerPrefs::SetInt("RateUs", 0);
  }
  // A failed write still keeps its value in memory, so reading the keys back would not reveal it;
  // the log does.
  if (Log::Contains("preference store", LogLevel::Error)) {
    std::cerr << "child logged a store error\n";
    return 1;
  }
  return 0;
}

TEST(PlayerPrefs, TwoProcessesOnAFreshFolderShareOneWholeStore) {
  // A race shows itself only now and then, hence up to 50 attempts. The 60 seconds are checked
  // between attempts, so one already begun is finished.
  const auto started = std::chrono::steady_clock::now();
  for (int attempt = 0; attempt < 50 && std::chrono::steady_clock::now() - started < std::chrono::seconds(60);
       ++attempt) {
    auto dir = FreshDir("race");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (pid_t& c : children) {
      c = fork();
      // Leaving here keeps the child out of the loop, where it would fork children of its own.
      if (c == 0) _exit(FirstRun(dir, start[0]));
    }
    ASSERT_EQ(write(start[1], "gg", 2), 2);  // both start at once
    close(start[0]);
    close(start[1]);
    for (pid_t c : children) {
      int status = 0;
      waitpid(c, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "attempt " << attempt;
    }
    for (auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << "attempt " << attempt;
    {
      // Opened after both children have ended, this store sees only what they left on disk. Find
      // gives null for an absent key, so one lost write is enough to fail.
      PrefsStore store(dir / "prefs.db");
      for (const char* key : {"CurrentLevelGamePlay", "Gold", "IDSkinCharacterOfPlayer", "InitDataUser", "RateUs"})
        EXPECT_NE(store.Find(key), nullptr) << key << ", attempt " << attempt;
    }
    std::filesystem::remove_all(dir);
    if (HasFailure()) break;
  }
}

TEST(PlayerPrefs, UnwritablePlacesAreReportedTrulyAndNothingIsMoved) {
  struct Case {
    const char* name;
    bool readOnlyFolder;  // else the data folder is a file
    const char* expected;
  };
  const Case cases[] = {
      {"read-only folder", true, "cannot be written"},
      {"data folder is a file", false, "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dir = FreshDir("unwritable");
    std::filesystem::path dataDir = dir / "data";
    if (c.readOnlyFolder) {
      {
        // The data folder does not exist yet; opening the store creates it.
        PrefsStore seed(dataDir / "prefs.db");
        seed.Set("Gold", 42);
      }
      std::filesystem::permissions(dir, std::filesystem::perms::all);
      // Without write permission files can still be listed and opened, but none can be created or
      // renamed in the folder.
      std::filesystem::permissions(dataDir,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                       std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                       std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    } else {
      std::ofstream(dataDir) << "not a folder";
    }
    int code = InChild(
        [&] {
          PrefsModule store(dataDir / "prefs.db");
          int failures = 0;
          // Expectations failing in the child would not reach the parent's test result, so
          // failures are printed and counted, and the count becomes the exit code.
          auto expect = [&](bool ok, const char* what) {
            if (!ok) std::cerr << "failed: " << what << "\n", ++failures;
          };
          expect(Log::Contains(c.expected, LogLevel::Error), c.expected);
          expect(Log::Contains("nothing was moved", LogLevel::Error), "nothing was moved");
          expect(!Log::Contains("moved aside as", LogLevel::Error), "not moved aside");
          if (c.readOnlyFolder) expect(PlayerPrefs::GetInt("Gold") == 42, "the stored value is read");
          PlayerPrefs::SetInt("Gold", 7);
          PlayerPrefs::SetInt("RateUs", 1);
          expect(PlayerPrefs::GetInt("Gold") == 7, "the value is kept for the run");
          expect(Log::Count("writing \"Gold\" failed") == 1, "the first failed write is reported");
          expect(Log::Count("writing \"RateUs\" failed") == 0, "and only once");
          return failures;
        },
        true);
    EXPECT_EQ(code, 0);
    // Deleting prefs.db needs write permission on its folder, so it is restored before the
    // cleanup.
    std::filesystem::permissions(dir / "data", std::filesystem::perms::all);
    if (c.readOnlyFolder) {
      EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db"));
      // Exactly one entry means that no copy set aside and no helper file was left next to the
      // store.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), std::filesystem::directory_iterator()), 1);
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(dataDir));
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace

namespace {

// On a full disk (the child's files may not grow at all, the signal ignored) the writes
// of a run fail, are reported once, and what was stored before is still there, whole, at
// the next launch.
TEST(PlayerPrefs, AFullDiskKeepsWhatWasStored) {
  auto dir = FreshDir("full");
  {
    PrefsStore seed(dir / "prefs.db");
    seed.Set("Gold", 42);
    seed.Set("NameUser", std::string("Frosty"));
  }
  const int code = InChild([&] {
    // By default this signal ends the process; ignored, it lets the write return an error that the
    // store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
    // Lowered in the child alone, after the parent has seeded the store, so the parent can still
    // write its own files.
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 91;
    PrefsModule store(dir / "prefs.db");
    int failures = 0;
    auto expect = [&](bool ok, const char* what) {
      if (!ok) std::cerr << "failed: " << what << "\n", ++failures;
    };
    expect(PlayerPrefs::GetInt("Gold") == 42, "the stored value is read");
    PlayerPrefs::SetInt("Gold", 7);
    PlayerPrefs::SetString("NameUser", std::string(4096, 'x'));
    expect(PlayerPrefs::GetInt("Gold") == 7, "the value is kept for the run");
    expect(Log::Count("writing \"Gold\" failed", LogLevel::Error) == 1, "the first failed write is reported");
    expect(Log::Count("writing \"NameUser\" failed", LogLevel::Error) == 0, "and only once");
    return failures;
  });
  EXPECT_EQ(code, 0);
  Log::ClearCaptured();
  PrefsModule store(dir / "prefs.db");
  EXPECT_FALSE(Log::Contains("moved aside as", LogLevel::Error));
  // The 7 lived only in the child's memory, so the next launch finds 42 again.
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 42);
  EXPECT_EQ(PlayerPrefs::GetString("NameUser"), "Frosty");
  std::filesystem::remove_all(dir);
}

}  // namespace
