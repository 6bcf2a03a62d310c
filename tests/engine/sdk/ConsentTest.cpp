/*
 * Follows the player's consent from first question to stored answer, across several launches that
 * share one data folder. A launch is a Harness; ending it and building another shows what survives
 * on disk. Consent calls answer through callbacks on later steps, so the tests pass an Answer and
 * step until it is done, while the headless presenter plays the player. Failure tests cover
 * network and form errors, a damaged file and a disk that refuses writes, the last in a forked
 * child so that the limit never touches the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/harness/Harness.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/HeadlessAdPresenter.h"

using namespace engine;

namespace {

// Collects one callback result. done is kept apart from error because success is reported as an
// empty error. The callback captures this, so an Answer must stay in place until it has been
// called.
struct Answer {
  bool done = false;
  std::optional<ConsentError> error;
  ConsentCallback Callback() {
    return [this](std::optional<ConsentError> e) {
      done = true;
      error = e;
    };
  }
};

// Each test may run several launches on one data folder.
class ConsentFlow : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs apart. The folder is removed first too, in case an
  // earlier run with the same id left one behind.
  void SetUp() override {
    dataDir =
        std::filesystem::temp_directory_path() / ("frostlane-consent-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // Starts a launch on the shared folder. The added setting stops the headless player from
  // answering, so a dialog stays open until the test answers it.
  std::unique_ptr<Harness> Launch(std::vector<std::pair<std::string, std::string>> settings = {}) {
    HarnessOptions o;
    o.dataDir = dataDir;
    o.settings = std::move(settings);
    o.settings.push_back({"consent.headlessAnswer", "none"});
    return std::make_unique<Harness>(o);
  }
  // ASSERT needs a function returning void, and on a timeout it leaves this helper but not the
  // calling test.
  static void Wait(Harness& h, Answer& a) {
    ASSERT_TRUE(h.StepUntil([&] { return a.done; }, 5));
  }

  std::filesystem::path dataDir;
};

TEST_F(ConsentFlow, FirstLaunchAsksThenLaterLaunchesKnow) {
  {
    // The block ends this launch before the next one starts, so what the second launch knows must
    // come from dataDir.
    auto h = Launch();
    EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(Consent::CanRequestAds());
    Answer update;
    Consent::Update({}, update.Callback());
    EXPECT_FALSE(update.done);
    Wait(*h, update);
    EXPECT_FALSE(update.error);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Required);
    EXPECT_FALSE(Consent::CanRequestAds());
    EXPECT_TRUE(Consent::PrivacyOptionsRequired());

    Answer form;
    Consent::LoadAndShowFormIfRequired(form.Callback());
    h->StepSeconds(1);
    ASSERT_NE(HeadlessAdPresenter::Current()->Dialog(), nullptr);
    EXPECT_FALSE(form.done) << "the form waits for the player";
    // Declining still counts as an answer: the status becomes Obtained, and Decision holds false
    // rather than being empty.
    HeadlessAdPresenter::Current()->AnswerConsent(false);
    Wait(*h, form);
    EXPECT_FALSE(form.error);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(Consent::CanRequestAds()) << "a declined answer still allows (limited) ads";
    EXPECT_EQ(Consent::Decision(), false);
  }
  {
    auto h = Launch();
    EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained) << "known before any update";
    EXPECT_TRUE(Consent::CanRequestAds());
    Answer update, form;
    Consent::Update({}, update.Callback());
    Wait(*h, update);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained);
    // With consent already obtained the callback still fires, but no dialog opens.
    Consent::LoadAndShowFormIfRequired(form.Callback());
    Wait(*h, form);
    EXPECT_EQ(HeadlessAdPresenter::Current()->Dialog(), nullptr) << "not asked twice";

    // The privacy options let the player change the answer.
    Answer privacy;
    Consent::ShowPrivacyOptionsForm(privacy.Callback());
    h->Step();
    ASSERT_NE(HeadlessAdPresenter::Current()->Dialog(), nullptr);
    // Replaces the stored refusal with an acceptance.
    HeadlessAdPresenter::Current()->AnswerConsent(true);
    Wait(*h, privacy);
    EXPECT_FALSE(privacy.error);
    EXPECT_EQ(Consent::Decision(), true);

    Consent::Reset();
    EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(Consent::CanRequestAds());
  }
  auto h = Launch();
  EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown) << "a reset is stored too";
}

TEST_F(ConsentFlow, WhereConsentDoesNotApply) {
  struct Case {
    const char* name;
    bool required;
    bool underAge;
  };
  // Two ways to the same result: the law does not apply, or it applies but the player is under
  // age.
  for (const Case& c : {Case{"no consent law", false, false}, Case{"under the age of consent", true, true}}) {
    SCOPED_TRACE(c.name);
    auto h = Launch({{"consent.required", c.required ? "true" : "false"}});
    Answer update, form, privacy;
    Consent::Update({.underAgeOfConsent = c.underAge}, update.Callback());
    Wait(*h, update);
    EXPECT_EQ(Consent::Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(Consent::CanRequestAds());
    EXPECT_FALSE(Consent::PrivacyOptionsRequired());
    Consent::LoadAndShowFormIfRequired(form.Callback());
    Wait(*h, form);
    EXPECT_FALSE(form.error);
    EXPECT_EQ(HeadlessAdPresenter::Current()->Dialog(), nullptr);
    // Asking for privacy options that do not apply is an error, unlike the form above, which
    // completes without one.
    Consent::ShowPrivacyOptionsForm(privacy.Callback());
    Wait(*h, privacy);
    ASSERT_TRUE(privacy.error);
    EXPECT_EQ(privacy.error->message, "Privacy options are not required for this player.");
    // Both cases use the same folder, so the state is cleared before the next launch.
    Consent::Reset();
  }
}

TEST_F(ConsentFlow, FailuresLeaveTheStatusAndSayWhy) {
  auto h = Launch({{"consent.updateError", "Network error."}});
  Answer update;
  Consent::Update({}, update.Callback());
  Wait(*h, update);
  ASSERT_TRUE(update.error);
  EXPECT_EQ(update.error->message, "Network error.");
  // A failed update leaves the status as it was, here Unknown.
  EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown);

  h = Launch({{"consent.formError", "Form unavailable."}});
  Answer ok, form;
  Consent::Update({}, ok.Callback());
  Wait(*h, ok);
  Consent::LoadAndShowFormIfRequired(form.Callback());
  Wait(*h, form);
  ASSERT_TRUE(form.error);
  EXPECT_EQ(form.error->message, "Form unavailable.");
  // The update succeeded before the form failed, so the status stays at Required and the player
  // can still be asked.
  EXPECT_EQ(Consent::Status(), ConsentStatus::Required);
}

TEST_F(ConsentFlow, LoadedFormAndAutomaticAnswer) {
  auto h = Launch();
  std::optional<ConsentError> loadError;
  bool answered = false;
  // Called before any update: the callback still comes, with a null form and an error.
  Consent::LoadForm([&](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> e) {
    answered = true;
    EXPECT_FALSE(form);
    loadError = e;
  });
  ASSERT_TRUE(h->StepUntil([&] { return answered; }, 5));
  EXPECT_TRUE(loadError) << "no form before consent is known to apply";

  // Built without Launch, so the setting that silences the headless player is absent.
  HarnessOptions o;
  o.dataDir = dataDir;  // the headless player accepts by default
  // Ends the first launch before the next one is built.
  h.reset();
  h = std::make_unique<Harness>(o);
  Answer update, shown;
  Consent::Update({}, update.Callback());
  Wait(*h, update);
  std::shared_ptr<ConsentForm> form;
  Consent::LoadForm([&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError>) { form = f; });
  ASSERT_TRUE(h->StepUntil([&] { return form != nullptr; }, 5));
  form->Show(shown.Callback());
  Wait(*h, shown);
  EXPECT_EQ(Consent::Decision(), true);
  EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained);
}

TEST_F(ConsentFlow, UnreadableStoredAnswerAsksAgain) {
  std::filesystem::create_directories(dataDir);
  // Invalid JSON that still contains a plausible status; nothing may be picked up from the
  // readable part.
  std::ofstream(dataDir / "consent.json") << "{\"status\": \"Obtained\", trailing";
  auto h = Launch();
  EXPECT_TRUE(h->LogContains("consent.json cannot be read", LogLevel::Error));
  EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown);
  Answer update;
  Consent::Update({}, update.Callback());
  Wait(*h, update);
  EXPECT_EQ(Consent::Status(), ConsentStatus::Required);
}

// Runs `body` in a child process whose files cannot grow past `maxBytes`, as on a disk
// that is full (writes beyond it fail with an error, the signal ignored); its exit code.
int OnAFullDisk(rlim_t maxBytes, const std::function<int()>& body) {
  // The child gets a copy of the process, so the limit, the signal setting and the log changes
  // below stay out of the parent.
  const pid_t child = fork();
  if (child == 0) {
    // Drops messages copied from the parent, so that counts in the child start at zero.
    Log::ClearCaptured();
    // By default this signal kills the process at the limit; ignored, the write returns an error
    // that the code under test can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // 90 and 91 mark a failed setup and differ from the codes the body below returns.
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    // Lowers the soft limit and leaves the hard one as it was.
    limit.rlim_cur = maxBytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
    // _exit skips exit handlers and static destructors, which belong to the parent's test run.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives 128 plus its number, so signal 11 reads as 139 and cannot
  // pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The stored answer outlives a launch on a full disk: the new answer cannot be written,
// the old file stays whole (not emptied, not cut short), no temporary file is left, and
// the failure is logged once however often the launch tries to store.
TEST_F(ConsentFlow, AFullDiskKeepsTheStoredAnswer) {
  {
    auto h = Launch();
    Answer update, form;
    Consent::Update({}, update.Callback());
    Wait(*h, update);
    Consent::LoadAndShowFormIfRequired(form.Callback());
    h->StepSeconds(1);
    HeadlessAdPresenter::Current()->AnswerConsent(true);
    Wait(*h, form);
    ASSERT_EQ(Consent::Decision(), true);
  }
  const std::optional<std::string> before = ReadTextFile(dataDir / "consent.json");
  // Without this, two missing files would compare equal further down and the test would prove
  // nothing.
  ASSERT_TRUE(before);
  // 16 bytes must be too few for the stored answer; if it fitted, no error would be logged and the
  // child would return 3.
  const int code = OnAFullDisk(16, [&] {
    auto h = Launch();
    for (int i = 0; i < 3; ++i) {
      Answer update;
      Consent::Update({}, update.Callback());
      // gtest failures recorded in the child would be lost with its memory, so problems travel
      // back as exit codes.
      if (!h->StepUntil([&] { return update.done; }, 5)) return 2;
    }
    const size_t logged = Log::Count("the answer cannot be stored", LogLevel::Error);
    if (logged != 1) {
      std::cerr << "the failed store was logged " << logged << " times\n";
      return 3;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadTextFile(dataDir / "consent.json"), before);
  // The trailing dot matters: consent.json itself does not match, but a leftover such as
  // consent.json.tmp would.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find("consent.json."), std::string::npos) << entry.path();
  auto h = Launch();
  EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained);
  EXPECT_EQ(Consent::Decision(), true);
}

TEST(ConsentDialog, StandInForAWindowNeverAnswersForThePlayer) {
  Harness h;  // the headless player would accept; a window's stand-in must not
  HeadlessAdPresenter standIn(false);
  bool answered = false;
  standIn.ShowConsentDialog({"Your privacy", "?", "Accept", "Decline"}, [&](bool) { answered = true; });
  // Ticks from 0 to 59.5 s in half seconds, leaving ample time for an automatic answer to show up.
  for (double t = 0; t < 60; t += 0.5) standIn.Tick(t);
  EXPECT_FALSE(answered);
  EXPECT_NE(standIn.Dialog(), nullptr);
}

}  // namespace
