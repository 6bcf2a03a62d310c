/*
 * Checks the easing curves as plain functions, then runs tweens through the headless harness and
 * compares object state and completion times with values worked out by hand. The fixture loads an
 * empty scene and gives each test one object for the tweens to drive. Tweens are set up by chained
 * calls and move on as the harness steps frames, so a check made before the first step still sees
 * the start value. A Ref<Tween> turns empty once its tween has completed or been killed, and
 * Tweens::ActiveCount shows whether any are left running. Sequences own a timeline of child tweens
 * and share their fate when one is killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/AudioAssets.h"

using namespace engine;

namespace {

// A component with a colour, standing in for a UI image or a material.
class Tinted : public Behaviour, public Colorable {
  FL_OBJECT(Tinted)
 public:
  // White with alpha 1 is the start value the colour test counts on when it expects a half-done
  // fade to read 0.5.
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};
FL_REGISTER(Tinted, Behaviour);
void Tinted::Reflect(FieldBuilder<Tinted>&) {}

class Tweening : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so tests can use obj and t without
    // checking them.
    ASSERT_TRUE(h.LoadScene("Empty"));
    obj = GameObject::Create("Obj");
    t = obj->GetTransform();
  }
  Harness h{AudioAssets()};
  GameObject* obj = nullptr;
  Transform* t = nullptr;
};

TEST(Easing, BackCurvesAreExactAtZeroHalfAndOne) {
  struct Case {
    Ease ease;
    float at0, atHalf, at1;
  };
  // s = 1.70158: in-back(0.5) = 0.25 (0.5 (s + 1) - s); in-out-back is symmetric about 0.5.
  const Case cases[] = {
      {Ease::InBack, 0.0f, -0.0876975f, 1.0f}, {Ease::OutBack, 0.0f, 1.0876975f, 1.0f},
      {Ease::InOutBack, 0.0f, 0.5f, 1.0f},     {Ease::Linear, 0.0f, 0.5f, 1.0f},
      {Ease::InQuad, 0.0f, 0.25f, 1.0f},       {Ease::OutQuad, 0.0f, 0.75f, 1.0f},
      {Ease::InOutCubic, 0.0f, 0.5f, 1.0f},
  };
  // The out-back value mirrors the in-back one: 1 - (-0.0876975) = 1.0876975. The ends are
  // compared almost exactly, while the middle gets a small tolerance for the rounded constants.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), c.at0);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), c.at1);
  }
  // In-out-back overshoots below 0 early and above 1 late.
  EXPECT_LT(EaseValue(Ease::InOutBack, 0.1f), 0.0f);
  EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f), 1.0f);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // This walks the enum by number, so it relies on the values running from 0 without gaps and on
  // InOutBounce being the last. A curve added after it would not be tested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(EnumNames<Ease>::names[e]);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    // Just before the end a curve must already be close to 1; one that jumps there only at t = 1
    // would pass the two checks above.
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.999f), 1.0f, 0.05f);
  }
}

TEST_F(Tweening, CompletesAtDelayPlusDurationAndReadsItsStartAfterTheDelay) {
  double completedAt = -1;
  // The delay of 0.25 s plus the duration of 0.5 s puts completion at 0.75 s. At 0.5 s the move is
  // half done, and as it starts from x = 2 it stands at 2 + 8 * 0.5 = 6, not at 5 as it would from
  // 0.
  Tweens::LocalMove(t, Vector3(10, 0, 0), 0.5f)->SetDelay(0.25f)->SetEase(Ease::Linear)->OnComplete([&] {
    completedAt = Time::ElapsedDouble();
  });
  h.StepSeconds(0.1);
  EXPECT_EQ(t->LocalPosition().x, 0.0f);
  t->SetLocalPosition(Vector3(2, 0, 0));  // moved during the delay: the tween starts here
  h.StepUntil([&] { return Time::ElapsedDouble() >= 0.5 - 1e-6; }, 1.0);
  EXPECT_NEAR(t->LocalPosition().x, 2.0f + 8.0f * 0.5f, 1e-3f);  // halfway through the move
  h.StepUntil([&] { return completedAt >= 0; }, 2.0);
  EXPECT_NEAR(completedAt, 0.75, 1e-6);
  EXPECT_EQ(t->LocalPosition(), Vector3(10, 0, 0));
}

TEST_F(Tweening, ZeroDurationCompletesOnTheNextTweenPhaseNotInsideTheStartingCall) {
  int completions = 0;
  // If the tween finished inside Scale, it would be over before the chained OnComplete had
  // attached its callback. That is why even a zero duration waits for the next step.
  Ref<Tween> tween = Tweens::Scale(t, 3.0f, 0.0f)->OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(t->LocalScale(), Vector3(1.0f));
  EXPECT_TRUE(tween);
  h.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->LocalScale(), Vector3(3.0f));
  EXPECT_FALSE(tween);  // a completed tween's handle tests empty
}

TEST_F(Tweening, TweenStartedInUpdateCountsFromThatFrame) {
  // A behaviour starting a 0.1 s tween in its Update at 0.5 s sees it end at 0.6 s.
  double started = -1, completed = -1;
  class Starter : public Behaviour {
   public:
    std::function<void()> once;
    void Update() override {
      // The exchange empties the member before the call, so the function runs in one Update only,
      // and a new function assigned from inside the call is kept.
      if (once) std::exchange(once, nullptr)();
    }
  };
  h.StepSeconds(0.5);
  auto* s = obj->AddComponent<Starter>();
  h.Step();  // Start
  // It is set after the component's first frame and runs inside a later Update. Both times are
  // read from the engine clock, so their difference is the tween's length as a behaviour sees it.
  s->once = [&] {
    started = Time::ElapsedDouble();
    Tweens::Scale(t, 2.0f, 0.1f)->OnComplete([&] { completed = Time::ElapsedDouble(); });
  };
  h.StepUntil([&] { return completed >= 0; }, 1.0);
  EXPECT_NEAR(completed - started, 0.1, 1e-5);
}

TEST_F(Tweening, DestroyedTargetKillsTheTweenWithoutCompleting) {
  // With a delay of 0.2 s, 0.1 falls before the move has begun and 0.6 falls 0.4 s into it. The 2
  // s stepped afterwards go well past the regular end at 1.2 s, so a surviving tween would have
  // completed.
  for (double destroyAfter : {0.1, 0.6}) {  // during the delay, and mid-tween
    SCOPED_TRACE(destroyAfter);
    GameObject* victim = GameObject::Create("Victim");
    bool completed = false;
    Ref<Tween> tween = Tweens::Move(victim->GetTransform(), Vector3(5, 5, 5), 1.0f)->SetDelay(0.2f)->OnComplete([&] {
      completed = true;
    });
    h.StepSeconds(destroyAfter);
    Object::Destroy(victim);
    h.StepSeconds(2.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween);
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, SeveralTweensRunOnOneTarget) {
  // The three tweens write different parts of one transform. The x scale is finished at 0.5 s
  // while the y scale runs on to 1 s, so a tween that wrote back the whole start scale would undo
  // its neighbour's result.
  Tweens::ScaleX(t, 2.0f, 0.5f);
  Tweens::ScaleY(t, 3.0f, 1.0f);
  Tweens::LocalMove(t, Vector3(0, 4, 0), 0.5f);
  h.StepSeconds(1.1);
  EXPECT_EQ(t->LocalScale(), Vector3(2, 3, 1));
  EXPECT_EQ(t->LocalPosition(), Vector3(0, 4, 0));
}

TEST_F(Tweening, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float atOneAndAHalfLoops, atEnd;
  };
  // At 1.5 s the second loop is half done: Restart runs 0 to 10 again and reads 5, Yoyo runs back
  // from 10 and also reads 5, Incremental goes on from 10 to 20 and reads 15. The end values are
  // what tell Restart and Yoyo apart.
  const Case cases[] = {
      {LoopType::Restart, 5.0f, 10.0f}, {LoopType::Yoyo, 5.0f, 0.0f}, {LoopType::Incremental, 15.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject* go = GameObject::Create("Looper");
    Transform* lt = go->GetTransform();
    int completions = 0;
    Tweens::LocalMove(lt, Vector3(10, 0, 0), 1.0f)->SetEase(Ease::Linear)->SetLoops(2, c.type)->OnComplete([&] {
      ++completions;
    });
    h.StepSeconds(1.5);
    EXPECT_NEAR(lt->LocalPosition().x, c.atOneAndAHalfLoops, 1e-3f);
    // One loop is already over here, so a zero shows that completion belongs to the whole tween
    // and not to each loop.
    EXPECT_EQ(completions, 0);
    h.StepSeconds(0.6);
    EXPECT_NEAR(lt->LocalPosition().x, c.atEnd, 1e-4f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweening, EndlessLoopsNeverCompleteUntilKilledWithCompletion) {
  bool completed = false;
  // A loop count of -1 means no end: 10.2 s cover more than twenty loops of 0.5 s. Kill(true) then
  // sets the end value and runs the callback inside the call, as no frame is stepped before the
  // checks.
  Ref<Tween> tween = Tweens::LocalMove(t, Vector3(1, 0, 0), 0.5f)->SetLoops(-1)->OnComplete([&] { completed = true; });
  h.StepSeconds(10.2);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween);
  tween->Kill(true);
  EXPECT_TRUE(completed);
  EXPECT_EQ(t->LocalPosition(), Vector3(1, 0, 0));
  EXPECT_FALSE(tween);
}

TEST_F(Tweening, RotationTakesTheShortWayOrSpinsBeyondAFullTurn) {
  t->SetEulerAngles(Vector3(0, 350, 0));
  Tweens::Rotate(t, Vector3(0, 10, 0), 1.0f)->SetEase(Ease::Linear);
  h.StepSeconds(0.5);
  EXPECT_NEAR(quat::Angle(t->Rotation(), quat::Euler(0, 0, 0)), 0.0f, 0.5f);  // through 0, not 180
  h.StepSeconds(0.6);
  EXPECT_NEAR(quat::Angle(t->Rotation(), quat::Euler(0, 10, 0)), 0.0f, 0.1f);

  // Two turns and a quarter in 2.25 s: a quarter turn per quarter second.
  GameObject* spinner = GameObject::Create("Spinner");
  Transform* st = spinner->GetTransform();
  // 810 degrees in 2.25 s is 360 degrees a second. Without FastBeyond360 the shortest way to the
  // same orientation would be a single quarter turn.
  Tweens::LocalRotate(st, Vector3(0, 810, 0), 2.25f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
  std::vector<float> yaws;
  for (int i = 0; i < 9; ++i) {
    h.StepSeconds(0.25);
    yaws.push_back(st->LocalEulerAngles().y);
  }
  // The yaw read back wraps while the expected angle keeps growing, for example 450 against 90 at
  // i = 4. DeltaAngle compares them modulo a full turn.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(Mathf::DeltaAngle(yaws[i], 90.0f * (i + 1)), 0.0f, 0.5f) << i;

  // A spin of 216 degrees (more than half a turn) keeps its direction.
  Tweens::LocalRotate(st, st->LocalEulerAngles() + Vector3(0, 216, 0), 1.0f, RotateMode::FastBeyond360)
      ->SetEase(Ease::Linear);
  // The spin starts at yaw 90, so halfway it reads 90 + 108 = 198. Taking the short way of -144
  // degrees would read 18.
  h.StepSeconds(0.5);
  EXPECT_NEAR(Mathf::DeltaAngle(st->LocalEulerAngles().y, 90.0f + 108.0f), 0.0f, 0.5f);
}

TEST_F(Tweening, ColourAndAlphaTweensDriveAnyColourTarget) {
  auto* tint = obj->AddComponent<Tinted>();
  Tweens::ColorTo(tint, Color{1, 0, 0, 1}, 0.5f)->SetEase(Ease::Linear);
  // The delay lets the colour tween finish first, since that one sets alpha as well. At 1.0 s the
  // fade is half done, with alpha at 0.5 and red untouched.
  Tweens::Fade(tint, 0.0f, 1.0f)->SetDelay(0.5f)->SetEase(Ease::Linear);
  h.StepSeconds(0.5);
  EXPECT_EQ(tint->color, (Color{1, 0, 0, 1}));
  h.StepSeconds(0.5);
  EXPECT_NEAR(tint->color.a, 0.5f, 1e-3f);
  EXPECT_EQ(tint->color.r, 1.0f);
  // The component going kills its tweens.
  bool completed = false;
  Tweens::Fade(tint, 1.0f, 1.0f)->OnComplete([&] { completed = true; });
  // The earlier fade still has half a second to run, so destroying the component has two tweens to
  // end.
  Object::Destroy(tint);
  h.StepSeconds(1.5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The engine's own colour holders: UI images and texts, and the main colour of a
// material (a renderer's own copy, so the shared one stays as it was).
TEST_F(Tweening, ImagesTextsAndMaterialsTakeColourTweens) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* icon = GameObject::Create("Icon", canvas->GetTransform());
  icon->AddComponent<RectTransform>();
  auto* image = icon->AddComponent<Image>();
  GameObject* label = GameObject::Create("Label", canvas->GetTransform());
  label->AddComponent<RectTransform>();
  auto* text = label->AddComponent<Text>();
  text->text = "GO!";

  auto* renderer = obj->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(Material::Create(Shader::Find("Lit")));
  Material* shared = renderer->GetSharedMaterial();
  shared->SetColor(Color{0, 0, 1, 1});
  // The renderer's own copy is taken after the shared material has turned blue, so it starts from
  // the same blue. Only the copy is faded, and the shared colour is compared at the end.
  Material* own = renderer->GetMaterial();

  Tweens::Fade(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::ColorTo(text, Color{1, 0.5f, 0, 1}, 1.0f)->SetEase(Ease::Linear);
  Tweens::Fade(own, 0.25f, 1.0f)->SetEase(Ease::Linear);
  h.StepSeconds(0.5);
  // Halfway through, alpha 1 to 0 gives 0.5, green 1 to 0.5 gives 0.75, and alpha 1 to 0.25 gives
  // 0.625.
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(text->color.g, 0.75f, 1e-3f);
  EXPECT_NEAR(own->GetColor().a, 0.625f, 1e-3f);
  h.StepSeconds(0.6);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(text->color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(own->GetColor(), (Color{0, 0, 1, 0.25f}));
  EXPECT_EQ(shared->GetColor(), (Color{0, 0, 1, 1}));

  // A text's object going kills its tween.
  Tweens::Fade(text, 0.0f, 1.0f);
  Object::Destroy(label);
  h.StepSeconds(0.1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, FloatTweensAndKillByTarget) {
  float value = 1.0f;
  // The getter and setter refer to a local, which has to outlive the tween. This tween is not tied
  // to t, so Kill(t) below counts 2 and leaves it to reach 3.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f)->SetEase(Ease::Linear);
  h.StepSeconds(0.5);
  EXPECT_NEAR(value, 2.0f, 1e-3f);

  bool completed = false;
  Tweens::Scale(t, 2.0f, 1.0f)->OnComplete([&] { completed = true; });
  Tweens::LocalMove(t, Vector3(1, 1, 1), 1.0f);
  EXPECT_EQ(Tweens::Kill(t), 2);
  h.StepSeconds(1.5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(t->LocalScale(), Vector3(1.0f));
  EXPECT_NEAR(value, 3.0f, 1e-6f);
}

TEST_F(Tweening, SequencePlaysItsTimelineInOrder) {
  std::vector<std::pair<std::string, double>> log;
  // Builds a callback that notes its name with the engine time. It holds the log by reference and
  // the name as a pointer, which is fine for string literals.
  auto note = [&](const char* what) { return [&log, what] { log.push_back({what, Time::ElapsedDouble()}); }; };
  GameObject* other = GameObject::Create("Other");
  Sequence* s = Tweens::NewSequence();
  // The timeline is: first move 0 to 0.5 s with the joined scale 0 to 0.25 s beside it, a gap to
  // 0.75 s, the callback there, then 0.1 s of delay and the second move up to 1.35 s. The inserted
  // scale sits at 0.1 to 0.2 s, outside the append order, and so finishes first.
  s->Append(Tweens::LocalMove(t, Vector3(1, 0, 0), 0.5f)->OnComplete(note("move")))
      ->Join(Tweens::Scale(other->GetTransform(), 2.0f, 0.25f)->OnComplete(note("joined scale")))
      ->AppendInterval(0.25f)
      ->AppendCallback(note("callback"))
      ->Append(Tweens::LocalMove(t, Vector3(1, 2, 0), 0.5f)->SetDelay(0.1f)->OnComplete(note("second move")))
      ->Insert(0.1f, Tweens::ScaleY(t, 4.0f, 0.1f)->OnComplete(note("inserted")));
  s->OnComplete(note("sequence"));
  EXPECT_FLOAT_EQ(s->Duration(), 1.35f);
  h.StepSeconds(0.9);
  // The second move read its start when the sequence reached it, not at creation.
  EXPECT_EQ(t->LocalPosition().x, 1.0f);
  h.StepSeconds(1.0);
  std::vector<std::string> order;
  for (auto& [what, at] : log) order.push_back(what);
  EXPECT_EQ(order,
            (std::vector<std::string>{"inserted", "joined scale", "move", "callback", "second move", "sequence"}));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_NEAR(log[3].second, 0.75, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(log[5].second, 1.35, 1.0 / 60 + 1e-6);
  EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 0));
}

TEST_F(Tweening, SequenceLoopsRestartAndCallbacksRunOncePerLoop) {
  int calls = 0;
  Sequence* s = Tweens::NewSequence();
  s->Append(Tweens::LocalMove(t, Vector3(4, 0, 0), 0.5f)->SetEase(Ease::Linear))->AppendCallback([&] { ++calls; });
  s->SetLoops(3);
  // Each loop lasts 0.5 s, so x is halfway to 4. This also shows that a new loop starts from the
  // first start value, 0, and not from where the last loop ended.
  h.StepSeconds(0.75);  // a quarter into the second loop
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-3f);
  h.StepSeconds(1.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(t->LocalPosition().x, 4.0f);
}

TEST_F(Tweening, NestedTargetDyingKillsTheSequence) {
  GameObject* victim = GameObject::Create("Victim");
  bool called = false, completed = false;
  Sequence* s = Tweens::NewSequence();
  s->Append(Tweens::Scale(victim->GetTransform(), 2.0f, 0.5f))->AppendCallback([&] { called = true; });
  s->OnComplete([&] { completed = true; });
  // The state is tested through a handle because the raw pointer must not be used once the
  // sequence has been killed.
  Ref<Tween> seq = s;
  h.StepSeconds(0.2);
  Object::Destroy(victim);
  h.StepSeconds(1.0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(seq);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, KillingANestedTweenKillsItsSequence) {
  bool completed = false;
  Tween* child = Tweens::LocalMove(t, Vector3(1, 0, 0), 1.0f);
  Sequence* s = Tweens::NewSequence();
  s->Append(child)->AppendCallback([&] { completed = true; });
  Ref<Tween> seq = s;
  h.StepSeconds(0.25);
  // Killing the child empties the sequence's handle at once, without a frame in between.
  child->Kill();
  EXPECT_FALSE(seq);
  h.StepSeconds(2.0);  // the sequence and its tween are gone; nothing runs or dangles
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, SequencesRefuseTweensThatAlreadyRunOrBelongElsewhere) {
  Tween* running = Tweens::Scale(t, 2.0f, 1.0f);
  // This one step makes the first tween count as running. The tween named fresh is created after
  // it, so a can still take that one.
  h.Step();
  Sequence* a = Tweens::NewSequence();
  Sequence* b = Tweens::NewSequence();
  Tween* fresh = Tweens::LocalMove(t, Vector3(1, 0, 0), 1.0f);
  a->Append(running)->Append(fresh);
  b->Append(fresh);
  a->Append(a);
  // The three refusals are the running tween, fresh offered to b while it belongs to a, and a
  // offered to itself. Refused tweens add no time, so a lasts 1 s and b 0 s.
  EXPECT_EQ(Log::Count("Sequence: cannot take", LogLevel::Error), 3u);
  EXPECT_FLOAT_EQ(a->Duration(), 1.0f);
  EXPECT_FLOAT_EQ(b->Duration(), 0.0f);
}

TEST_F(Tweening, CompletionThatStartsTheNextTweenChainsWithoutLosingAFrame) {
  double secondDone = -1;
  // The second tween starts from the first one's completion at 0.5 s and must end at 1.0 s;
  // waiting a frame before counting would show up as a later end.
  Tweens::LocalMove(t, Vector3(1, 0, 0), 0.5f)->OnComplete([&] {
    Tweens::LocalMove(t, Vector3(2, 0, 0), 0.5f)->OnComplete([&] { secondDone = Time::ElapsedDouble(); });
  });
  h.StepUntil([&] { return secondDone >= 0; }, 3.0);
  EXPECT_NEAR(secondDone, 1.0, 1e-5);
}

TEST_F(Tweening, MissingTransformIsRefusedWithAnError) {
  bool completed = false;
  // A null transform still returns something the OnComplete call can be chained on, but the handle
  // is empty and the callback never runs.
  Ref<Tween> tween = Tweens::Scale(nullptr, 2.0f, 0.1f)->OnComplete([&] { completed = true; });
  EXPECT_FALSE(tween);
  h.StepSeconds(0.5);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(Log::Contains("missing object", LogLevel::Error));
}

}  // namespace
