/*
 * Drives a racer through its states and checks the order of the hooks, the animation triggers, the
 * flags and colliders the hooks change, and the choice of animator when the racer is dressed. The
 * fixture builds the racer hidden, so a test can alter its fields before Start runs the creation
 * and start steps. From then on ChangeState runs the exit and enter hooks at once, while the
 * animation name follows on the next frame step. RecordingRacer notes each hook and still runs the
 * real one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RaceFixture.h"
#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/ConstantCache.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "_InGame/Scripts/StateMachine/Character/FlyState.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/StateMachine/Character/SkiingState.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"

using namespace engine;
using namespace race_test;

// A racer that records every Enter and Exit hook it runs.
class RecordingRacer : public Character {
  FL_OBJECT(RecordingRacer)
 public:
  // Hook names in the order they ran. Tests clear it before the change they want to look at.
  std::vector<std::string> calls;
// Defines the enter and exit overrides of one state. The name is noted before the base hook runs,
// so the list keeps the outer order even if that hook were to cause another change.
#define FL_RECORD(S)             \
  void On##S##Enter() override { \
    calls.push_back(#S "Enter"); \
    Character::On##S##Enter();   \
  }                              \
  void On##S##Exit() override {  \
    calls.push_back(#S "Exit");  \
    Character::On##S##Exit();    \
  }
  FL_RECORD(Run)
  FL_RECORD(Idle)
  FL_RECORD(Knock)
  FL_RECORD(DanceBeforeStartGame)
  FL_RECORD(Win)
  FL_RECORD(Fly)
  FL_RECORD(Skiing)
#undef FL_RECORD
};
FL_REGISTER(RecordingRacer, Character);
void RecordingRacer::Reflect(FieldBuilder<RecordingRacer>&) {}

namespace {

using StateMaker = std::shared_ptr<IState<Character>> (*)();
// Makes a fresh object on each call, so even a change from Run to Run passes between two different
// objects.
template <class S>
std::shared_ptr<IState<Character>> Make() {
  return std::make_shared<S>();
}
struct Named {
  const char* name;
  StateMaker make;
};
// The names must match those given to FL_RECORD, because the expected entries are built from them,
// such as "Run" + "Exit". Skiing comes last, and the end of the transition test counts on that.
const Named kStates[] = {{"Run", &Make<RunState>},      {"Idle", &Make<IdleState>},
                         {"Knock", &Make<KnockState>},  {"DanceBeforeStartGame", &Make<DanceBeforeStartGameState>},
                         {"Win", &Make<WinState>},      {"Fly", &Make<FlyState>},
                         {"Skiing", &Make<SkiingState>}};

struct Racer : ::testing::Test {
  Harness h{RaceAssets()};
  RecordingRacer* racer = nullptr;
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    racer = MakeRacer<RecordingRacer>("Racer", AgentType::BlueBot);
  }
  // Showing the racer runs its creation step, and the frame after it runs the start step, which
  // enters the dance state.
  void Start() {
    Show(racer);
    h.Step();
  }
  // Looked up on each call, because dressing can give the racer another animator.
  Animator* Anim() const { return racer->animatorController.Get(); }
};

TEST_F(Racer, DancesFromItsStartStep) {
  EXPECT_EQ(racer->currentState, nullptr);
  Start();
  // Only an enter: there was no earlier state to exit.
  EXPECT_EQ(racer->calls, (std::vector<std::string>{"DanceBeforeStartGameEnter"}));
  EXPECT_NE(dynamic_cast<DanceBeforeStartGameState*>(racer->currentState.get()), nullptr);
  EXPECT_EQ(racer->CurrentAnimationName(), ConstantCache::ANIMATION_DANCE);
  // The trigger is already set; the animator needs some frames to move into the state.
  h.Step(3);
  EXPECT_TRUE(Anim()->IsInState("DanceBeforeStartGame"));
  EXPECT_EQ(racer->GetSnowBallComponent()->GetOwnerSnowBall(), racer);
  EXPECT_EQ(racer->groundLayer, LayerMask::GetMask({"Ground"}));
  EXPECT_EQ(racer->roadBridgeColliderLayer, LayerMask::GetMask({"RoadBridge"}));
  EXPECT_NE(racer->groundLayer.value, 0u);
}

TEST_F(Racer, EveryChangeExitsTheOldObjectAndEntersTheNewOneEvenOfTheSameClass) {
  Start();
  for (const Named& from : kStates) {
    for (const Named& to : kStates) {
      SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
      racer->ChangeState(from.make());
      const IState<Character>* old = racer->currentState.get();
      racer->calls.clear();
      // The argument is made while the racer still holds the old object, so the new one can't get
      // the same address and the pointer comparison below is sound.
      racer->ChangeState(to.make());
      EXPECT_EQ(racer->calls,
                (std::vector<std::string>{std::string(from.name) + "Exit", std::string(to.name) + "Enter"}));
      EXPECT_NE(racer->currentState.get(), old);
    }
  }
  racer->calls.clear();
  // The last pair of the loops left the racer in Skiing, so a change to null runs that exit and no
  // enter.
  racer->ChangeState(nullptr);
  EXPECT_EQ(racer->calls, (std::vector<std::string>{"SkiingExit"}));
  EXPECT_EQ(racer->currentState, nullptr);
  h.Step(2);  // no state: the per-frame step runs no hook
  EXPECT_TRUE(racer->calls.size() == 1);
}

TEST_F(Racer, ExecuteHooksSetTheirTriggerOnceWhileTheNameIsUnchanged) {
  Start();
  racer->ChangeState(std::make_shared<RunState>());
  h.Step();
  EXPECT_EQ(racer->CurrentAnimationName(), "Run");
  h.Step(2);
  EXPECT_TRUE(Anim()->IsInState("Run"));

  // Run to Run: the new object runs its hooks, the unchanged name leaves the trigger alone.
  racer->ChangeState(std::make_shared<RunState>());
  racer->ChangeAnimationState("Run");
  // The earlier frames used up the first trigger, so a set one here would mean that the same name
  // had fired it again.
  EXPECT_FALSE(Anim()->IsTriggerSet("Run"));
  racer->ChangeAnimationState("Knock");
  EXPECT_TRUE(Anim()->IsTriggerSet("Knock"));
  racer->ChangeAnimationState("Win");
  EXPECT_FALSE(Anim()->IsTriggerSet("Knock"));  // the previous trigger is reset
  EXPECT_TRUE(Anim()->IsTriggerSet("Win"));

  const struct {
    StateMaker make;
    const char* trigger;
  } cases[] = {{&Make<IdleState>, "Idle"},     {&Make<KnockState>, "Knock"},
               {&Make<WinState>, "Win"},       {&Make<FlyState>, "Fly"},
               {&Make<SkiingState>, "Skiing"}, {&Make<DanceBeforeStartGameState>, "DanceBeforeStartGame"}};
  for (const auto& c : cases) {
    racer->ChangeState(c.make());
    h.Step(3);
    EXPECT_EQ(racer->CurrentAnimationName(), c.trigger);
    EXPECT_TRUE(Anim()->IsInState(c.trigger)) << c.trigger;
  }
}

TEST_F(Racer, RunsOrPatrolsByTheSizeOfItsBall) {
  Start();
  racer->ChangeState(std::make_shared<RunState>());
  SnowBallRoll* ball = racer->GetSnowBallComponent();
  // The limit itself counts as Run: 0.1 runs, 0.0999 patrols. The sizes go down and up again, so
  // the choice has to be made anew in each frame without a change of state.
  for (auto [size, trigger] : {std::pair{0.1f, "Run"}, {0.0999f, "Patrol"}, {0.0f, "Patrol"}, {3.0f, "Run"}}) {
    ball->scaleValue = size;
    h.Step();
    EXPECT_EQ(racer->CurrentAnimationName(), trigger) << size;
  }
}

// Walks one racer through Win, Fly, Skiing, Knock and Idle. The order matters, since each group of
// checks covers leaving one state as well as entering the next.
TEST_F(Racer, StateHooksKeepTheFlags) {
  Start();
  SnowBallRoll* ball = racer->GetSnowBallComponent();

  BoxCollider* body = racer->boxCollider.Get();
  racer->ChangeState(std::make_shared<WinState>());
  EXPECT_TRUE(racer->isReachedFinishLine);
  EXPECT_FALSE(body->IsEnabled());
  racer->ChangeState(std::make_shared<FlyState>());
  EXPECT_FALSE(racer->isReachedFinishLine);
  EXPECT_TRUE(body->IsEnabled());
  EXPECT_TRUE(racer->isOnFly);
  // Any size other than 0.5 will do, so that the reset on leaving Fly can be seen.
  ball->scaleValue = 3;
  racer->ChangeState(std::make_shared<SkiingState>());
  EXPECT_FALSE(racer->isOnFly);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);  // leaving Fly resets the ball
  EXPECT_TRUE(racer->isOnSkiing);

  GameObject* laneObject = Hidden("Lane");
  BridgeBase* lane = laneObject->AddComponent<BridgeBase>();
  laneObject->SetActive(true);
  // Gives the exit of Skiing a lane to clear; without it the null checks below would prove
  // nothing.
  ball->SetBridgeBase(lane);
  ball->scaleValue = 2;
  body->SetEnabled(false);  // a slide runs with the body collider off
  racer->ChangeState(std::make_shared<KnockState>());
  EXPECT_TRUE(body->IsEnabled());
  EXPECT_FALSE(racer->isOnSkiing);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);
  EXPECT_EQ(ball->GetBridgeBase(), nullptr);  // leaving Skiing empties the lane references
  EXPECT_EQ(racer->GetBridgeBase(), nullptr);

  racer->isDead = true;
  ball->scaleValue = 2;
  body->SetEnabled(false);  // as the knock leaves it
  ball->ExplosionSnowBall();
  // This one change has to undo everything set up above: isDead is cleared, both colliders are on
  // again and the ball goes from 2 back to 0.5.
  racer->ChangeState(std::make_shared<IdleState>());
  EXPECT_FALSE(racer->isDead);
  EXPECT_TRUE(body->IsEnabled());
  EXPECT_TRUE(ball->ColliderSnowBall()->IsEnabled());
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);
}

TEST_F(Racer, KeepsAnimatingInEveryRaceState) {
  GamePlayManager* race = MakeRaceState(h);
  Start();
  racer->ChangeState(std::make_shared<RunState>());
  // Play comes twice, so the return from a pause is covered too.
  for (GameState s : {GameState::Play, GameState::Pause, GameState::Play, GameState::LossLevel}) {
    race->ChangeState(s);
    // Idle and Win take turns, so each check needs a real change of name; a racer that stopped
    // animating would keep the previous one.
    racer->ChangeState(std::make_shared<IdleState>());
    h.Step();
    EXPECT_EQ(racer->CurrentAnimationName(), "Idle");
    racer->ChangeState(std::make_shared<WinState>());
    h.Step();
    EXPECT_EQ(racer->CurrentAnimationName(), "Win");
  }
}

TEST_F(Racer, IsNeverPooled) {
  Start();
  // Both pool hooks throw, so a racer handed to a pool fails loudly.
  EXPECT_THROW(racer->OnInit(), std::logic_error);
  EXPECT_THROW(racer->OnDespawn(), std::logic_error);
}

// Dressing.

TEST_F(Racer, NeverDressedItTakesTheAnimatorOfTheDefaultModel) {
  Animator* scenes = racer->skinCharacter->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Animator>();
  // With its controller cleared, the animator can only pass the last check if the racer assigns
  // its own controller at creation.
  scenes->controller.Reset();
  Start();
  EXPECT_EQ(Anim(), scenes);
  EXPECT_EQ(scenes->GetController(), RacerController());
}

TEST_F(Racer, DressedBeforeItsCreationItKeepsTheAnimatorOfThatSkin) {
  racer->SetSkinCharacter(SkinModel("templates/ModelB"));
  Start();
  Transform* holder = racer->skinCharacter->GetTransform();
  // The default model placed by the fixture is gone; only the new skin is left under the holder.
  ASSERT_EQ(holder->ChildCount(), 1);
  GameObject* worn = holder->GetChild(0)->GetGameObject();
  EXPECT_EQ(worn->Name(), "ModelB(Clone)");
  // The plain model got an animator of its own, bound to the racer's controller.
  EXPECT_EQ(Anim(), worn->GetComponent<Animator>());
  EXPECT_EQ(Anim()->GetController(), RacerController());
  h.Step(3);
  EXPECT_TRUE(Anim()->IsInState("DanceBeforeStartGame"));
  // The animator has found parts of the new model to move, not just changed its state.
  EXPECT_GT(Anim()->BoundPartCount(), 0);

  // Dressed again in the same frame: one model, the last one.
  racer->SetSkinCharacter(SkinModel("templates/ModelA"));
  racer->SetSkinCharacter(SkinModel("templates/ModelB"));
  // Counted before any frame has run, so the replaced models must leave the holder at once and not
  // at the end of the frame.
  ASSERT_EQ(holder->ChildCount(), 1);
  EXPECT_EQ(holder->GetChild(0)->GetGameObject()->Name(), "ModelB(Clone)");
  h.Step();
  EXPECT_EQ(holder->ChildCount(), 1);
}

TEST_F(Racer, MissingHolderOrAnimatorIsLoggedAndSkipped) {
  Character* bare = MakeRacer("Bare", AgentType::GreenBot);
  // Done while the racer is hidden, so its creation step already meets the missing holder.
  bare->skinCharacter.Reset();
  Show(bare);
  h.Step();
  EXPECT_TRUE(Log::Contains("has no animator under its skin holder", LogLevel::Warning));
  bare->SetSkinCharacter(SkinModel());
  EXPECT_TRUE(Log::Contains("has no skin holder", LogLevel::Error));
  bare->ChangeState(std::make_shared<RunState>());
  h.Step();
  // The name is kept even without an animator, so the state logic goes on as usual.
  EXPECT_EQ(bare->CurrentAnimationName(), "Run");

  racer->SetSkinCharacter(nullptr);
  EXPECT_TRUE(Log::Contains("no skin model", LogLevel::Error));
  // A null skin logs an error but still takes off the model that was worn, leaving the holder
  // empty.
  EXPECT_EQ(racer->skinCharacter->GetTransform()->ChildCount(), 0);
}

}  // namespace
