/*
 * Runs the HTTP client against a local server and raw ports that refuse or stay silent, so
 * failures can be produced at will. A test starts a GET and then steps the harness, because
 * answers are handed to callbacks only while the main loop runs. Callbacks write into the test's
 * local variables, so a request must be answered or cancelled before those go out of scope. Server
 * handlers run on other threads and share nothing with the test unless a lock guards it.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "engine/net/Http.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testing_support::LoopbackServer;
using testing_support::RawPort;

namespace {

class HttpGet : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server.Routes();
    r.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    r.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Leads to /ok, so a followed redirect shows as 200 with "pong" and an unfollowed one as a
    // bare 301.
    r.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 301;
      res.set_header("Location", "/ok");
    });
    r.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("try later", "text/plain");
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
  }

  // Starts a GET and steps until its answer has been delivered.
  HttpResponse Fetch(HttpRequest request) {
    // Empty until the callback has run, which tells a missing answer from an empty one.
    std::optional<HttpResponse> got;
    Http::Get(std::move(request), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(StepUntilAnswered(h, [&] { return got.has_value(); }));
    // If nothing came, the check above has already failed; a default response lets the caller go
    // on without reading an empty optional.
    return got.value_or(HttpResponse{});
  }

  // Declared before the harness and so destroyed after it: the server is still there while the
  // harness shuts down.
  LoopbackServer server;
  Harness h;
};

TEST_F(HttpGet, StatusCodesBodiesAndRedirects) {
  // A null body means the text is not compared, as for the 404 page, which no route here writes.
  struct Case {
    const char* path;
    bool follow;
    int status;
    bool success;
    const char* body;
  };
  const Case cases[] = {
      {"/ok", false, 200, true, "pong"},        {"/empty", false, 204, true, ""},
      {"/moved", false, 301, false, ""},        {"/moved", true, 200, true, "pong"},
      {"/missing", false, 404, false, nullptr}, {"/busy", false, 503, false, "try later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.follow ? " (following)" : ""));
    HttpResponse r = Fetch({.url = server.Url(c.path), .timeoutSeconds = 5, .followRedirects = c.follow});
    // A 404 or 503 is still an answer; only the success flag tells it from a 200.
    EXPECT_TRUE(r.Answered()) << r.Describe();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.IsSuccess(), c.success);
    if (c.body) EXPECT_EQ(r.body, c.body);
  }
  // Redirects are not followed unless asked for, so the Location header can be read here, whatever
  // the case of the name.
  HttpResponse moved = Fetch({.url = server.Url("/moved")});
  EXPECT_EQ(moved.Header("location"), "/ok");
  EXPECT_EQ(moved.Header("LOCATION"), "/ok");
}

TEST_F(HttpGet, TransportFailuresAreReportedNotThrown) {
  RawPort closed(false);
  HttpResponse refused = Fetch({.url = closed.Url("/"), .timeoutSeconds = 5});
  EXPECT_EQ(refused.error, HttpError::Refused) << refused.Describe();
  // Status 0 goes with a transport error, as no HTTP status was received.
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.IsSuccess());

  // Addresses from settings or remote documents must not reach local files.
  HttpResponse file = Fetch({.url = "file:///etc/hostname"});
  EXPECT_EQ(file.error, HttpError::InvalidUrl) << file.Describe();
  EXPECT_TRUE(file.body.empty());

  // The route sends 4096 bytes against a limit of 1000; the body is dropped whole, not cut to the
  // limit.
  HttpResponse big = Fetch({.url = server.Url("/big"), .maxBodyBytes = 1000});
  EXPECT_EQ(big.error, HttpError::TooLarge) << big.Describe();
  EXPECT_TRUE(big.body.empty());
}

TEST_F(HttpGet, TimeOutsCountRealTimeNotFrames) {
  // Unpaced frames run far faster than real time: a slow but healthy server still answers
  // within its time-out, and a silent one is given up on only once that much real time passed.
  server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    res.set_content("late pong", "text/plain");
  });
  RawPort silent(true);
  std::optional<HttpResponse> slow, quiet;
  // Taken before either request starts, so the time measured in the callback is never shorter than
  // the request's own wait.
  const auto start = std::chrono::steady_clock::now();
  Http::Get({.url = server.Url("/slow"), .timeoutSeconds = 5}, [&](const HttpResponse& r) { slow = r; });
  Http::Get({.url = silent.Url("/"), .timeoutSeconds = 2}, [&](const HttpResponse& r) {
    quiet = r;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  });
  int frames = 0;
  // The limit is in real time too, since a count of frames would run out long before the slow
  // answer.
  while ((!slow || !quiet) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    h.Step();
    ++frames;
  }
  EXPECT_GT(frames, 300);  // far more than 5 s of simulated frames went by
  ASSERT_TRUE(slow.has_value());
  EXPECT_TRUE(slow->IsSuccess()) << slow->Describe();
  EXPECT_EQ(slow->body, "late pong");
  ASSERT_TRUE(quiet.has_value());
  EXPECT_EQ(quiet->error, HttpError::Timeout);
  EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpGet, AnswersArriveOnTheMainLoopNeverInsideTheCall) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id deliveredOn;
  uint64_t deliveredFrame = 0;
  bool got = false;
  const uint64_t startFrame = Time::FrameCount();
  Http::Get({.url = server.Url("/ok")}, [&](const HttpResponse&) {
    deliveredOn = std::this_thread::get_id();
    deliveredFrame = Time::FrameCount();
    got = true;
  });
  // Holds however fast the server is, because no frame has run since the call.
  EXPECT_FALSE(got);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return got; }));
  EXPECT_EQ(deliveredOn, mainThread);
  EXPECT_GT(deliveredFrame, startFrame);
}

TEST_F(HttpGet, ConcurrentRequestsRunSideBySide) {
  // Each answer waits until all four requests have reached the server: a client that
  // ran them one after another would never complete the first.
  constexpr int kRequests = 4;
  // Guards arrived, which the handlers change from several server threads.
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  server.Routes().Get(R"(/together/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(m);
    ++arrived;
    cv.notify_all();
    // Waiting releases the lock, so the other handlers can get in and count themselves; the last
    // one to arrive wakes the rest.
    bool all = cv.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == kRequests; });
    // The handler gives up after 10 s, well inside the client's 30 s, so requests sent one by one
    // show up as a 500 and not as a client time-out.
    res.status = all ? 200 : 500;
    res.set_content(req.matches[1].str(), "text/plain");
  });
  // Sized up front so each callback fills its own slot, in whatever order the answers come.
  std::vector<std::optional<HttpResponse>> got(kRequests);
  for (int i = 0; i < kRequests; ++i)
    Http::Get({.url = server.Url("/together/" + std::to_string(i)), .timeoutSeconds = 30},
              [&got, i](const HttpResponse& r) { got[i] = r; });
  ASSERT_TRUE(StepUntilAnswered(h, [&] {
    for (auto& g : got)
      if (!g) return false;
    return true;
  }));
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(got[i]->status, 200) << got[i]->Describe();
    // The handler echoes the number from the path, so a mixed-up pair of answers would show.
    EXPECT_EQ(got[i]->body, std::to_string(i));
  }
}

TEST_F(HttpGet, CancelledRequestNeverCallsBack) {
  RawPort silent(true);
  bool called = false;
  HttpRequestId id =
      Http::Get({.url = silent.Url("/"), .timeoutSeconds = 1}, [&](const HttpResponse&) { called = true; });
  // One frame passes first, so the cancel meets a request already under way.
  h.Step();
  Http::Cancel(id);
  h.StepSeconds(2);
  EXPECT_FALSE(called);
  // Cancelling also takes the request off the count, though its port never answered.
  EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpGet, RoutinesAwaitAnswers) {
  auto* owner = GameObject::Create("Owner")->AddComponent<Behaviour>();
  std::vector<int> statuses;
  // Kept in a named variable because the routine reaches its captures through this lambda, which
  // must outlive it.
  auto probe = [&]() -> Routine {
    HttpResponse a = co_await Http::Fetch({.url = server.Url("/ok")});
    statuses.push_back(a.status);
    // Sent only after the first answer has resumed the routine, so the statuses come in a fixed
    // order. The 503 arrives as an ordinary value, not as an exception.
    HttpResponse b = co_await Http::Fetch({.url = server.Url("/busy")});
    statuses.push_back(b.status);
  };
  owner->StartTask(probe());
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return statuses.size() == 2; }));
  EXPECT_EQ(statuses, (std::vector<int>{200, 503}));
}

}  // namespace
