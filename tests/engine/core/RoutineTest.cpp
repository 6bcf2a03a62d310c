/*
 * Drives coroutines through a headless harness and checks when they resume, what stops them and on
 * which thread they go on. The fixture loads an empty scene and hangs a Recorder on a fresh
 * object; the tests start routines on it and then step frames by hand. Results come back through
 * locals captured by reference, so a test steps first and reads them afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace testing_support;

namespace {

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<Harness>(TestAssets());
    ASSERT_TRUE(h->LoadScene("Empty"));
    owner = GameObject::Create("Owner")->AddComponent<Recorder>();
  }
  std::unique_ptr<Harness> h;
  Recorder* owner = nullptr;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeOnGameTime) {
  std::vector<std::pair<std::string, double>> log;
  // The lambda is kept in a named local because a coroutine reaches its captures through the
  // closure object, which must outlive every resumption.
  auto routine = [&]() -> Routine {
    log.push_back({"start", Time::ElapsedDouble()});
    co_await WaitForSeconds{0.5f};
    log.push_back({"half", Time::ElapsedDouble()});
    co_await NextFrame{};
    log.push_back({"next", Time::ElapsedDouble()});
  };
  owner->StartCoroutine(routine());
  ASSERT_EQ(log.size(), 1u);
  h->StepSeconds(0.49);
  EXPECT_EQ(log.size(), 1u);
  h->StepSeconds(0.02);
  ASSERT_EQ(log.size(), 2u);
  // Steps are 1/60 s, so the wait ends on the 30th frame, at 30/60 = 0.5 s.
  EXPECT_NEAR(log[1].second, 0.5, 1e-6);
  h->Step();
  ASSERT_EQ(log.size(), 3u);
}

TEST_F(Routines, HiddenOwnerStopsRoutinesButNotTasks) {
  int routineSteps = 0, taskSteps = 0;
  // Nothing is captured: the reference parameter is stored in the coroutine frame, so one lambda
  // can serve two independent counters.
  auto counter = [](int& n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  };
  owner->StartCoroutine(counter(routineSteps));
  owner->StartTask(counter(taskSteps));
  h->Step(3);
  owner->SetEnabled(false);  // switched off only: both go on
  h->Step(3);
  EXPECT_EQ(routineSteps, 6);
  owner->GetGameObject()->SetActive(false);
  h->Step(3);
  // The routine stands at 3 + 3 = 6 once its object is inactive, while the task runs three more
  // frames to 9.
  EXPECT_EQ(routineSteps, 6);
  EXPECT_EQ(taskSteps, 9);
}

TEST_F(Routines, OwnerDestroyedMidWaitNeverResumes) {
  bool resumed = false;
  struct Probe {
    bool* destroyed;
    // Runs when the suspended coroutine's frame is destroyed, which shows that the frame is
    // released even though the body never reaches its end.
    ~Probe() { *destroyed = true; }
  };
  bool frameFreed = false;
  auto routine = [&]() -> Routine {
    Probe p{&frameFreed};
    co_await WaitForSeconds{1.0f};
    resumed = true;
  };
  owner->StartTask(routine());
  h->Step();
  Object::Destroy(owner->GetGameObject());
  h->StepSeconds(2);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(frameFreed);
}

TEST_F(Routines, StopAndNestedTasksWithResults) {
  auto twice = [](int x) -> Task<int> {
    co_await NextFrame{};
    co_return x * 2;
  };
  int result = 0;
  auto outer = [&]() -> Routine {
    // Each nested task waits one frame: 3 becomes 6, then 6 becomes 12, so three steps are enough
    // for both.
    int a = co_await twice(3);
    int b = co_await twice(a);
    result = b;
  };
  owner->StartCoroutine(outer());
  h->Step(3);
  EXPECT_EQ(result, 12);

  int ticks = 0;
  auto ticker = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  Coroutine c = owner->StartCoroutine(ticker());
  h->Step(2);
  owner->StopCoroutine(c);
  h->Step(2);
  // One tick at the start, before any frame, and two from the steps; the steps after the stop add
  // none.
  EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, WaitUntilAndRealtimeDelays) {
  bool flag = false, passed = false;
  double at = -1;
  auto owned = std::make_shared<int>(1);  // a capture with a destructor: freed once
  auto routine = [&, owned]() -> Routine {
    co_await WaitUntil{[&, owned] { return flag && *owned == 1; }};
    passed = true;
    co_await Delay{250};
    at = Time::UnscaledElapsed();
  };
  owner->StartTask(routine());
  h->Step(5);
  EXPECT_FALSE(passed);
  flag = true;
  h->Step();
  EXPECT_TRUE(passed);
  Time::SetTimeScale(0);  // a paused game does not stop millisecond delays
  h->StepSeconds(0.3);
  // The flag is seen on the sixth frame, at 0.1 s, so the delay is due at 0.35 s; it can end only
  // on a frame, hence the tolerance of one frame.
  EXPECT_NEAR(at, 5 / 60.0 + 1 / 60.0 + 0.25, 1 / 60.0 + 1e-6);
}

TEST_F(Routines, BackgroundWorkResumesOnTheMainThread) {
  std::thread::id mainId = std::this_thread::get_id(), workerId, resumedId;
  int value = 0;
  auto routine = [&]() -> Routine {
    value = co_await RunInBackground<int>([&] {
      workerId = std::this_thread::get_id();
      return 42;
    });
    resumedId = std::this_thread::get_id();
  };
  owner->StartTask(routine());
  // Zero marks the result as still pending. The routine sets value and resumedId in the same
  // resumption, so both are ready when the loop ends; 500 rounds bound the wait.
  for (int i = 0; i < 500 && value == 0; ++i) {
    h->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(value, 42);
  EXPECT_NE(workerId, mainId);
  EXPECT_EQ(resumedId, mainId);
}

}  // namespace
