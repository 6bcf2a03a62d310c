#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testing_support::GarbagePort;
using testing_support::LoopbackServer;
using testing_support::RawPort;

namespace {

Routine Probe(std::optional<bool>& online) { online = co_await NetworkUtil::GetInternetStatus(); }

// Every outcome at once, each probe on its own address: the answers are independent, and
// none waits longer than the probe's time-out.
TEST(NetworkUtil, ProbeOutcomes) {
  LoopbackServer web;
  web.Routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content("any body at all", "text/plain");
  });
  web.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/200"); });
  web.Routes().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  RawPort refused(/*listen=*/false), silent(/*listen=*/true);
  GarbagePort garbage;

  struct Case {
    const char* name;
    std::string url;
    bool online;
  };
  const std::vector<Case> cases = {
      {"200", web.Url("/status/200"), true},
      {"204", web.Url("/status/204"), true},
      {"404", web.Url("/status/404"), false},
      {"503", web.Url("/status/503"), false},
      {"redirect loop", web.Url("/loop"), false},
      {"refused", refused.Url("/"), false},
      {"never answers", silent.Url("/"), false},
      {"not HTTP", garbage.Url("/"), false},
      {"no address", "", false},
      {"not a web address", "ftp://127.0.0.1/", false},
  };
  Harness h;
  std::vector<std::optional<bool>> answers(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    Settings::SetOverrides({{"network.probeUrl", cases[i].url}, {"network.probeTimeoutSeconds", "3"}});
    h.Rt().Routines().Start(Probe(answers[i]), nullptr, false);
  }
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(StepUntilAnswered(
      h, [&] { return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); }); }));
  // Every probe ends by its own time-out at the latest; the margin covers a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].online) << cases[i].name;
}

// A redirect to a page that answers is online. On its own: its two requests in a row can
// outlast a short time-out while the other probes keep a busy machine's server occupied.
TEST(NetworkUtil, ARedirectToAPageThatAnswersIsOnline) {
  LoopbackServer web;
  web.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  web.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
  Harness h;
  Settings::SetOverrides({{"network.probeUrl", web.Url("/moved")}, {"network.probeTimeoutSeconds", "10"}});
  std::optional<bool> online;
  h.Rt().Routines().Start(Probe(online), nullptr, false);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return online.has_value(); }));
  EXPECT_EQ(online, true);
}

TEST(NetworkUtil, WithoutANetworkModuleTheDeviceIsOffline) {
  RuntimeOptions options;
  options.headless = true;
  Runtime rt(options);
  std::optional<bool> online;
  rt.Routines().Start(Probe(online), nullptr, false);
  rt.Step();
  EXPECT_EQ(online, false);
}

}  // namespace
