/*
 * Tests that ads start only when consent allows them, from the first launch to the privacy options
 * opened later. Each case prepares a data directory and settings, launches the first scene, and
 * steps through the start, the consent question and its answer. The result is then read from the
 * published flags, the request counts and the log. The presenter is taken off automatic, so a
 * dialog waits until the test answers it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "_InGame/Scripts/Consent/AdsConsentController.h"
#include "_InGame/Scripts/Consent/AdsInitController.h"
#include "_InGame/Scripts/Controller/AdsController.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/SdkModule.h"

using namespace engine;

namespace {

// One launch and its expected outcome. The accept field has no effect where dialog is false, since
// nothing is answered then.
struct ConsentCase {
  const char* name;
  const char* stored;  // consent.json of an earlier launch; null: first launch
  std::vector<std::pair<std::string, std::string>> settings;
  bool dialog;              // the consent question is asked
  bool accept;              // ...and answered so
  bool initialisedAtStart;  // the SDK start-up begins in the start step
  bool adsStart;            // InitMobileAds runs in the end
  bool requireConsent;      // the settings popup offers the privacy options
  const char* errorLogged;  // an error line expected, or null
};

class ConsentStartUp : public ::testing::TestWithParam<ConsentCase> {
 public:
  void SetUp() override {
    const ConsentCase& c = GetParam();
    // The case name and the process id keep the directories of cases and of parallel test
    // processes apart. Leftovers under the same name are removed first.
    dir_ = std::filesystem::temp_directory_path() /
           ("frostlane-consent-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the harness starts with the directory.
    if (c.stored) std::ofstream(dir_ / "consent.json") << c.stored;
    HarnessOptions o;
    o.dataDir = dir_;
    o.settings = c.settings;
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(h->Host().LoadFirstScene(""));
    // This comes before the first step, so no question can be answered before the test has looked
    // at it.
    HeadlessAdPresenter::Current()->SetAutomatic(false);
  }
  void TearDown() override {
    // The harness goes first, so nothing is still using the directory when it is deleted.
    h.reset();
    std::filesystem::remove_all(dir_);
  }
  AdsConsentController* Consent() const { return h->Find<AdsConsentController>("AdsController/AdsInit"); }

  std::filesystem::path dir_;
  std::unique_ptr<Harness> h;
};

}  // namespace

TEST_P(ConsentStartUp, AdsStartOnlyWhenTheConsentStandInAllowsThem) {
  const ConsentCase& c = GetParam();
  h->Step();  // start steps
  // Read after a single step: the start-up has begun by now only where consent from an earlier
  // launch already allows it. A first launch has to wait for the consent flow.
  EXPECT_EQ(AdsInitController::IsInitialized().has_value(), c.initialisedAtStart);
  h->StepSeconds(1.0);
  HeadlessAdPresenter& presenter = *HeadlessAdPresenter::Current();
  EXPECT_EQ(presenter.Dialog() != nullptr, c.dialog);
  // A declined answer still lets ads start, so in the two first-launch cases adsStart is true for
  // both answers.
  if (presenter.Dialog()) presenter.AnswerConsent(c.accept);
  h->StepSeconds(2.0);

  AdsController* ads = AdsController::GetInstance();
  EXPECT_EQ(ads->isVintrelInited, c.adsStart);
  EXPECT_EQ(AdService::IsInitialized(), c.adsStart);
  // Once per run, although the start step and the consent answer may both ask.
  EXPECT_EQ(HouseAdNetwork::Current()->RequestCount(AdFormat::Interstitial), c.adsStart ? 1u : 0u);
  EXPECT_EQ(Log::Count("Vintrel initialization complete."), c.adsStart ? 1u : 0u);
  EXPECT_EQ(Consent()->CanRequestAds, c.adsStart);
  EXPECT_EQ(Consent()->isRequireConsent, c.requireConsent);
  if (c.errorLogged) EXPECT_TRUE(Log::Contains(c.errorLogged, LogLevel::Error)) << c.errorLogged;
}

// After the settings, the flags stand in the order dialog, accept, initialisedAtStart, adsStart,
// requireConsent. UpdateFailsStoredAllows has false, false, true, true, true: nothing is asked,
// the stored answer starts the SDK in the first step, and the failed update is merely logged.
// FormError ends with false, true: no ads start, yet the privacy options are offered. Names become
// test names, so they must be unique and free of spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentStartUp,
    ::testing::Values(
        ConsentCase{"StoredAllows",
                    R"({"status": "Obtained", "decision": "accepted"})",
                    {},
                    false,
                    false,
                    true,
                    true,
                    true,
                    nullptr},
        // A declined answer still lets non-personalised ads be requested.
        ConsentCase{"StoredDeclined",
                    R"({"status": "Obtained", "decision": "declined"})",
                    {},
                    false,
                    false,
                    true,
                    true,
                    true,
                    nullptr},
        ConsentCase{"FirstLaunchAccepts", nullptr, {}, true, true, false, true, true, nullptr},
        ConsentCase{"FirstLaunchDeclines", nullptr, {}, true, false, false, true, true, nullptr},
        ConsentCase{"NotRequired", nullptr, {{"consent.required", "false"}}, false, false, false, true, false, nullptr},
        ConsentCase{"FormError",
                    nullptr,
                    {{"consent.formError", "The form could not load."}},
                    false,
                    false,
                    false,
                    false,
                    true,
                    "Failed to gather consent with error: The form could not load."},
        // An update that fails on a first launch leaves the status unknown: no ads.
        ConsentCase{"UpdateFailsUnknown",
                    nullptr,
                    {{"consent.updateError", "No network."}},
                    false,
                    false,
                    false,
                    false,
                    false,
                    "Failed to gather consent with error: No network."},
        // ...while consent stored earlier still starts them.
        ConsentCase{"UpdateFailsStoredAllows",
                    R"({"status": "Obtained", "decision": "accepted"})",
                    {{"consent.updateError", "No network."}},
                    false,
                    false,
                    true,
                    true,
                    true,
                    "Failed to gather consent with error: No network."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentPrivacyOptions, ShownWhereConsentAppliesAndLoggedWhereNot) {
  struct Case {
    const char* required;
    bool dialog;
    const char* log;
    LogLevel level;
  };
  for (const Case& c :
       {Case{"true", true, "Privacy form opened successfully.", LogLevel::Info},
        Case{"false", false, "Failed to show consent privacy form with error: Privacy options are not required",
             LogLevel::Error}}) {
    SCOPED_TRACE(c.required);
    // The harness lives for one pass of the loop, so the second case launches the game anew with
    // its own setting.
    Harness h({.settings = {{"consent.required", c.required}}});
    ASSERT_TRUE(h.Host().LoadFirstScene(""));
    HeadlessAdPresenter::Current()->SetAutomatic(false);
    h.StepSeconds(1.0);
    HeadlessAdPresenter& presenter = *HeadlessAdPresenter::Current();
    // The launch question is answered first, so a dialog seen after OpenPrivacyOptions can only be
    // the privacy form.
    if (presenter.Dialog()) presenter.AnswerConsent(true);
    h.StepSeconds(1.0);
    auto* init = h.Find<AdsInitController>("AdsController/AdsInit");
    ASSERT_NE(init, nullptr);
    init->OpenPrivacyOptions();
    h.StepSeconds(1.0);
    EXPECT_EQ(presenter.Dialog() != nullptr, c.dialog);
    // The opposite answer to the one at launch, so the flag check at the end would notice if the
    // change got through.
    if (presenter.Dialog()) presenter.AnswerConsent(false);
    h.StepSeconds(0.5);
    EXPECT_TRUE(Log::Contains(c.log, c.level)) << c.log;
    // Changing the answer in the privacy options leaves the published flags alone.
    auto* consent = h.Find<AdsConsentController>("AdsController/AdsInit");
    EXPECT_TRUE(consent->CanRequestAds);
  }
}
