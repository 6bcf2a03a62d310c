/*
 * Drives an animator on a racer made from a template and checks its states, triggers and poses
 * after stepping the harness. Setting a trigger only records a request; the state changes during a
 * later step, so the tests step before they look. The last test needs no scene and samples the
 * clips directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "tests/support/AudioAssets.h"

using namespace engine;

namespace {

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    std::string error;
    GameObject* tpl = AssetDatabase::Current()->LoadTemplate("templates/Racer", error);
    ASSERT_TRUE(tpl) << error;
    // Tests work on an instance, so the poses and controllers they change are not the template's
    // own.
    racer = Instantiate(tpl);
    animator = racer->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    legL = racer->GetTransform()->Find("Body/LegL");
    body = racer->GetTransform()->Find("Body");
  }
  // The racer's own way of switching: clear the last trigger, set the new one.
  void Change(const std::string& name) {
    animator->ResetTrigger(last);
    last = name;
    animator->SetTrigger(name);
  }
  // Declared first, so it is built before and destroyed after the other members. The pointers
  // below refer to objects in its scene and are not freed by the fixture.
  Harness h{AudioAssets()};
  GameObject* racer = nullptr;
  Animator* animator = nullptr;
  Transform* legL = nullptr;
  Transform* body = nullptr;
  std::string last = "DanceBeforeStartGame";
};

TEST_F(Animation, StartsInTheDefaultStateAndFollowsTriggers) {
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "DanceBeforeStartGame");
  EXPECT_EQ(animator->BoundPartCount(), 6);
  Change("Run");
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  EXPECT_FALSE(animator->IsTriggerSet("Run"));  // taken by the transition
  EXPECT_TRUE(animator->IsInTransition());
  Change("Knock");
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Knock");
  EXPECT_FALSE(animator->IsInTransition());  // a zero-length transition cuts
}

TEST_F(Animation, TriggerWaitsForAStateThatCanTakeIt) {
  h.Step();
  animator->SetTrigger("Win");  // only Run leads to Win
  // Many steps pass and the trigger stays set, so waiting does not use it up or make it expire.
  h.StepSeconds(0.5);
  EXPECT_EQ(animator->CurrentStateName(), "DanceBeforeStartGame");
  EXPECT_TRUE(animator->IsTriggerSet("Win"));
  animator->SetTrigger("Run");
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  // Win has been pending since before Run was entered. It is taken one step later, which shows
  // that a step does not run through two transitions in a row.
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  // A reset trigger is forgotten.
  animator->SetTrigger("Idle");
  animator->ResetTrigger("Idle");
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Win");
}

TEST_F(Animation, SettingTheRunningStatesTriggerAgainDoesNotRestartIt) {
  Change("Run");
  h.StepSeconds(0.5);
  // A restart would throw the time back to about one step, well under the half second reached
  // here.
  float t = animator->StateTime();
  animator->SetTrigger("Run");
  h.Step();
  EXPECT_GT(animator->StateTime(), t);
}

TEST_F(Animation, ClipsMoveThePartsAndUnbindingRestoresTheRestPose) {
  Quaternion rest = legL->LocalRotation();
  Change("Run");
  std::vector<float> swings;
  // The swing is sampled over many steps and its peak compared, because a single sample could fall
  // where the leg passes its rest pose.
  for (int i = 0; i < 40; ++i) {
    h.Step();
    swings.push_back(quat::Angle(rest, legL->LocalRotation()));
  }
  EXPECT_GT(*std::max_element(swings.begin(), swings.end()), 30.0f);  // the run swings the legs by 40 degrees
  // Removing the controller must put back the pose from before any clip ran: the leg's saved
  // rotation and the body's position at height 1.
  animator->SetController(nullptr);
  EXPECT_NEAR(quat::Angle(rest, legL->LocalRotation()), 0.0f, 1e-3f);
  EXPECT_EQ(body->LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(Animation, KnockHoldsItsLastPoseAndSpeedScalesTime) {
  Change("Knock");
  // The fall is over within this half second, so another full second must leave the body where it
  // lies, about 80 degrees from upright.
  h.StepSeconds(0.5);
  Quaternion fallen = body->LocalRotation();
  h.StepSeconds(1.0);
  EXPECT_NEAR(quat::Angle(fallen, body->LocalRotation()), 0.0f, 1e-3f);
  EXPECT_NEAR(quat::Angle(quat::identity, fallen), 80.0f, 0.5f);

  animator->speed = 2.0f;
  Change("Run");
  h.StepSeconds(0.5);
  // Half a second at speed 2 advances the state by 0.5 * 2 = 1 second.
  EXPECT_NEAR(animator->StateTime(), 1.0f, 1e-3f);
}

TEST_F(Animation, UnknownTriggersAndMissingControllersWarn) {
  animator->SetTrigger("Fly");
  EXPECT_TRUE(Log::Contains("has no trigger \"Fly\"", LogLevel::Warning));
  animator->SetController(nullptr);
  animator->SetTrigger("Run");
  animator->SetTrigger("Idle");
  // Two triggers were set without a controller, yet one warning is expected: it is not repeated
  // per call.
  EXPECT_EQ(Log::Count("has no controller", LogLevel::Warning), 1u);
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "");
}

TEST_F(Animation, BrokenControllerIsReportedAndItsBadPartsDropped) {
  auto* c = AssetDatabase::Current()->Load<AnimatorController>("data/BrokenAnimator");
  ASSERT_TRUE(c);
  // These errors are expected from loading alone, before any animator uses the controller, and the
  // asset still loads.
  EXPECT_TRUE(Log::Contains("names no clip \"spin\"", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("Idle -> Missing", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("no default state 'Nowhere'", LogLevel::Error));
  animator->SetController(c);
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the first state stands in
  // The state whose clip is missing is kept and can be entered; what was dropped is the clip, not
  // the state.
  animator->SetTrigger("Spin");
  h.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Spin");  // runs, holding still
}

TEST(AnimationClips, EveryShippedClipIsFoundAndMovesAPart) {
  for (const char* name : {"idle", "run", "fly", "ski", "knock", "dance", "win", "patrol"}) {
    SCOPED_TRACE(name);
    const AnimationClip* clip = AnimationClip::Find(name);
    ASSERT_TRUE(clip);
    float moved = 0;
    for (float t = 0; t < clip->Length(); t += 0.05f) {
      AnimationPose p = clip->Sample(t);
      for (const PartPose& part : p.parts) {
        // A NaN or an infinity in any of the four terms makes the sum non-finite, so one check
        // covers them.
        ASSERT_TRUE(std::isfinite(part.turn.x + part.turn.y + part.turn.z + part.move.y));
        moved = std::max(moved, glm::length(part.turn) + glm::length(part.move));
      }
    }
    // A clip that held every part still would leave moved at 0.
    EXPECT_GT(moved, 1.0f);
  }
  EXPECT_FALSE(AnimationClip::Find("moonwalk"));
}

}  // namespace
