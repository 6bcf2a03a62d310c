#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testing_support::LoopbackServer;
using testing_support::RawPort;

namespace {

Routine Probe(std::optional<bool>& online) { online = co_await NetworkUtil::GetInternetStatus(); }

// A loopback port that answers every connection with bytes that are not HTTP.
class GarbagePort {
 public:
  GarbagePort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 4);
    thread_ = std::thread([this] {
      while (!stop_) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[512];
        (void)::recv(c, buf, sizeof buf, 0);
        const char junk[] = "\x01\x02 not a web page at all \xff\r\n\r\n";
        (void)::send(c, junk, sizeof junk - 1, MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  ~GarbagePort() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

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
      {"redirect to a page", web.Url("/moved"), true},
      {"redirect loop", web.Url("/loop"), false},
      {"refused", refused.Url("/"), false},
      {"never answers", silent.Url("/"), false},
      {"not HTTP", garbage.Url(), false},
      {"no address", "", false},
      {"not a web address", "ftp://127.0.0.1/", false},
  };
  Harness h;
  std::vector<std::optional<bool>> answers(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    Settings::SetOverrides({{"network.probeUrl", cases[i].url}, {"network.probeTimeoutSeconds", "0.5"}});
    h.Rt().Routines().Start(Probe(answers[i]), nullptr, false);
  }
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(StepUntilAnswered(
      h, [&] { return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); }); }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].online) << cases[i].name;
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
