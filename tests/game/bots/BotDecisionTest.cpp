// A running bot's decisions, one step at a time, on the first track: the rules of its Run
// step in their order with each rule's trigger beside its neighbours, the attack check,
// and the ball size it sets out to collect after running dry on its lane.
#include <cmath>

#include "BotFixture.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"

using namespace engine;
using namespace bot_test;

namespace {

// The order must match the names table in Name, which is indexed by the enumerator's integer
// value. A new destination needs an entry at the same place in both.
enum class Goes { Kept, Finish, Player, LaneEnd, CurrentGround, NextGround, Elsewhere };
// None leaves the bot outside its lane trigger. Closed sends it through the trigger with the lane
// unbuilt, and Open fills the lane up as well.
enum class Lane { None, Closed, Open };

const char* Name(Goes g) {
  static const char* names[] = {"kept", "finish", "player", "lane end", "current ground", "next ground", "elsewhere"};
  return names[int(g)];
}

// The comparison is strict and covers height too, so a point at the same x and z but on another
// level doesn't match.
bool Near(const Vector3& a, const Vector3& b) { return vec3::Distance(a, b) < 1e-3f; }

// The defaults describe a bot on the ground with ball 1 under a wanted size of 3, so a row names
// only what differs. Designated initializers must follow declaration order, so moving a field
// means reordering the rows that use it.
struct RuleCase {
  const char* name;
  int ground;  // -1: no ground seen yet. BlueBot's lanes: 0 spring, 1 slide, 2 plain.
  Goes goes;
  bool onGround = true;
  bool onRoad = false;
  // A knocked-down bot is never taken for stuck: standing still in these steps, only the
  // cases about being stuck are alive, so that the other rules show on their own.
  bool alive = false;
  float ball = 1.0f;
  float want = 3.0f;
  Lane lane = Lane::None;
  bool paused = false;
  bool stoppedBefore = false;
  bool attack = false;
  // Zero is a usable distance, so -1 marks the field as unset; the same holds for fromFinish.
  float fromTarget = -1;  // >= 0: the current target this far along x
  float fromFinish = -1;  // >= 0: the bot this far along x from its finish point
  bool stoppedAfter = false;
  bool win = false;
  // This shows only as a difference from want after the step, so a rule that writes back the same
  // number reads as no change.
  bool newWant = false;
  bool remainRecorded = false;
};

// Each row builds a fresh scene, forces the inputs of one decision, calls the run step once and
// sorts the resulting target into a Goes value. Rows come in pairs around a limit: at 0.0999 the
// closed lane counts as dry, at 0.1 neither lane rule acts, and at 0.1001 the open lane sends the
// bot on.
TEST(BotRunRules, EachRuleInItsOrderAgainstItsNeighbours) {
  const RuleCase cases[] = {
      {.name = "no ground seen yet", .ground = -1, .goes = Goes::Kept, .ball = 3.01f},
      {.name = "paused, agent moving: stops, nothing else",
       .ground = 0,
       .goes = Goes::Kept,
       .ball = 3.01f,
       .paused = true,
       .stoppedAfter = true},
      {.name = "paused, agent already stopped: the rules go on",
       .ground = 0,
       .goes = Goes::LaneEnd,
       .ball = 3.01f,
       .paused = true,
       .stoppedBefore = true,
       .stoppedAfter = true},
      {.name = "playing, agent stopped: resumed",
       .ground = 0,
       .goes = Goes::LaneEnd,
       .ball = 3.01f,
       .stoppedBefore = true},
      {.name = "end ground, 1.01 from the finish point", .ground = 3, .goes = Goes::Finish, .fromFinish = 1.01f},
      {.name = "end ground, 0.99 from it: stops and wins",
       .ground = 3,
       .goes = Goes::Finish,
       .fromFinish = 0.99f,
       .stoppedAfter = true,
       .win = true},
      {.name = "standing on ground: stuck", .ground = 0, .goes = Goes::CurrentGround, .alive = true},
      {.name = "standing on a lane road: stuck",
       .ground = 0,
       .goes = Goes::CurrentGround,
       .onGround = false,
       .onRoad = true,
       .alive = true},
      {.name = "standing over neither: not stuck", .ground = 0, .goes = Goes::Kept, .onGround = false, .alive = true},
      {.name = "attack window on a weaker player: chase, nothing else",
       .ground = 0,
       .goes = Goes::Player,
       .ball = 3.01f,
       .attack = true},
      {.name = "0.29 from the target: arrived", .ground = 0, .goes = Goes::CurrentGround, .fromTarget = 0.29f},
      {.name = "0.31 from the target: on its way", .ground = 0, .goes = Goes::Kept, .fromTarget = 0.31f},
      {.name = "ball above the size it wants: to its lane", .ground = 0, .goes = Goes::LaneEnd, .ball = 3.01f},
      {.name = "ball at the size it wants: collects on", .ground = 0, .goes = Goes::Kept, .ball = 3.0f},
      {.name = "ball above it but off the ground",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .onRoad = true,
       .ball = 3.01f},
      {.name = "in no lane: nothing more",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .onRoad = true,
       .ball = 0.05f},
      {.name = "ran dry on its closed lane",
       .ground = 0,
       .goes = Goes::CurrentGround,
       .onGround = false,
       .onRoad = true,
       .ball = 0.0999f,
       .lane = Lane::Closed,
       .newWant = true,
       .remainRecorded = true},
      {.name = "exactly 0.1 on its closed lane: neither",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .onRoad = true,
       .ball = 0.1f,
       .lane = Lane::Closed},
      {.name = "ran dry in its lane off the road",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .ball = 0.05f,
       .lane = Lane::Closed},
      {.name = "spent ball on its open lane",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .onRoad = true,
       .ball = 0.05f,
       .lane = Lane::Open},
      {.name = "exactly 0.1 on its open lane: neither",
       .ground = 0,
       .goes = Goes::Kept,
       .onGround = false,
       .onRoad = true,
       .ball = 0.1f,
       .lane = Lane::Open},
      {.name = "open spring lane: on to the pad",
       .ground = 0,
       .goes = Goes::LaneEnd,
       .onGround = false,
       .onRoad = true,
       .ball = 0.1001f,
       .lane = Lane::Open},
      {.name = "open slide lane: on to the slide",
       .ground = 1,
       .goes = Goes::LaneEnd,
       .onGround = false,
       .onRoad = true,
       .ball = 0.1001f,
       .lane = Lane::Open},
      {.name = "open plain lane: over to the next ground",
       .ground = 2,
       .goes = Goes::NextGround,
       .onGround = false,
       .onRoad = true,
       .ball = 0.1001f,
       .lane = Lane::Open,
       .newWant = true},
      {.name = "open lane, not on its road",
       .ground = 2,
       .goes = Goes::Kept,
       .onGround = false,
       .ball = 1.0f,
       .lane = Lane::Open},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene per row keeps opened lanes, a won race or a changed target from leaking into the
    // next row.
    BotScene s;
    BotNavigation* b = s.Bot();
    Character* p = s.Player();
    s.Race()->ChangeState(c.paused ? GameState::Pause : GameState::Play);
    if (c.ground < 0) {
      b->CurrentGroundID = -1;
      b->currentGroundType = GroundType::None;
    } else {
      BotScene::Land(b, c.ground);
      // Land sets only the ground id and type, so the bot has to be moved there separately.
      b->TF()->SetPosition(Vector3(-1.75f, 0.1f, BotScene::Ground(c.ground)->TF()->Position().z));
    }
    // Without a ground there is no lane to look up, and the null pointer makes the lane end test
    // below skip itself.
    BridgeBase* lane = c.ground >= 0 ? BotScene::LaneOf(c.ground, AgentType::BlueBot) : nullptr;
    if (c.lane != Lane::None) {
      // Entering through the trigger makes the bot pick up the lane by its own code. The asserts
      // then stop the test if the setup did not take, since the row's result would mean nothing.
      b->OnTriggerEnter(BotScene::TriggerOf(lane));
      ASSERT_EQ(b->GetBridgeBase(), lane);
      if (c.lane == Lane::Open) lane->FillUpSnowRoadBridge(1.0f);
      ASSERT_EQ(lane->IsOpenBridge(), c.lane == Lane::Open);
    }
    const Vector3 finish = BotScene::Ground(3)->GetPositionFinishBot(AgentType::BlueBot);
    // This replaces the mid-ground position set above, so it has to come after it.
    if (c.fromFinish >= 0) b->TF()->SetPosition(finish + Vector3(c.fromFinish, 0, 0));
    // The flags and sizes are written after the trigger call, so the row's values stand whatever
    // entering the lane changed.
    b->isOnGround = c.onGround;
    b->isOnSnowRoadBridge = c.onRoad;
    b->isDead = !c.alive;
    b->snowBall->scaleValue = c.ball;
    b->randomScaleSnowBallValue = c.want;
    b->navMeshAgent->SetIsStopped(c.stoppedBefore);
    b->isAttackPlayer = c.attack;
    // An open window alone is not enough: the player also has to share the bot's ground, stand on
    // it and carry the smaller ball, here 0.5 against 3.01.
    if (c.attack) {
      BotScene::Land(p, c.ground);
      p->isOnGround = true;
      p->snowBall->scaleValue = 0.5f;
    }
    // With fromTarget 0.29 the old target lies 0.29 beside the bot, which counts as arrived. Rows
    // without it get a far point, so the arrival rule stays out of their result.
    const Vector3 before =
        c.fromTarget >= 0 ? b->TF()->Position() + Vector3(c.fromTarget, 0, 0) : Vector3(40.0f, 0.1f, -60.0f);
    b->targetPositionNavMeshAgent = before;

    // No frame is stepped around this call, so the checks below see the effect of one decision
    // only.
    b->OnRunExecute();

    const Vector3 t = b->targetPositionNavMeshAgent;
    Goes goes = Goes::Elsewhere;
    // The first match wins, so exact points are tried before the ground areas. A finish point or
    // player inside a ground's corners would otherwise be reported as that ground.
    if (Near(t, before))
      goes = Goes::Kept;
    else if (Near(t, finish))
      goes = Goes::Finish;
    else if (Near(t, p->TF()->Position()))
      goes = Goes::Player;
    else if (lane && Near(t, lane->LastPositionBridge()->Position()))
      goes = Goes::LaneEnd;
    else if (c.ground >= 0 && BotScene::OnGroundArea(c.ground, t))
      goes = Goes::CurrentGround;
    else if (c.ground >= 0 && BotScene::Ground(c.ground + 1) && BotScene::OnGroundArea(c.ground + 1, t))
      goes = Goes::NextGround;
    // Comparing names instead of enum values makes a failure print the destinations in words.
    EXPECT_STREQ(Name(goes), Name(c.goes));
    EXPECT_EQ(b->navMeshAgent->IsStopped(), c.stoppedAfter);
    // The cast gives null for any state other than WinState, so this also checks that the other
    // rows do not win.
    EXPECT_EQ(std::dynamic_pointer_cast<WinState>(b->currentState) != nullptr, c.win);
    // Exact float comparison works here because an untouched value keeps the very same bits.
    EXPECT_EQ(b->randomScaleSnowBallValue != c.want, c.newWant);
    EXPECT_EQ(b->remainScaleValueToFillUpMaxScaleValue != 0.0f, c.remainRecorded);
  }
}

// remain is the lane length still to build; lo and hi bound the size the bot should want next.
struct DryCase {
  float remain, lo, hi;
};

// With 7.3 or 5.2 left the expected size is exactly 5. With 5.0 or 2.0 left it is the remainder
// plus 0.5 to 0.7, so 2.0 gives 2.5 to 2.7. The rows 5.2 and 5.0 sit on either side of the switch.
TEST(BotRunRules, RunningDryOnItsLaneSetsTheNextSizeFromWhatIsLeftToBuild) {
  // The plain lane is 14 long and the ball's maximum size is 6.
  const DryCase cases[] = {{7.3f, 5.0f, 5.0f}, {5.2f, 5.0f, 5.0f}, {5.0f, 5.5f, 5.7f}, {2.0f, 2.5f, 2.7f}};
  for (const DryCase& c : cases) {
    SCOPED_TRACE(c.remain);
    BotScene s;
    s.Race()->ChangeState(GameState::Play);
    BotNavigation* b = s.Bot();
    BotScene::Land(b, 2);
    BridgeBase* lane = BotScene::LaneOf(2, AgentType::BlueBot);
    // The expected ranges hold only for this maximum, so a changed ball setting stops the test
    // here instead of failing the ranges.
    ASSERT_FLOAT_EQ(b->snowBall->ScaleMaxValue(), 6.0f);
    b->OnTriggerEnter(BotScene::TriggerOf(lane));
    Vector3 scale = lane->holdRoadBridge->LocalScale();
    // The built part is the full length less what remains: on the 14 long lane, 7.3 left means a
    // road scaled to 6.7.
    scale.z = lane->targetZScaleValue - c.remain;
    lane->holdRoadBridge->SetLocalScale(scale);
    // These flags and the 0.05 ball repeat the conditions of the closed lane row that ran dry: off
    // the ground, on the road and below 0.1.
    b->isOnGround = false;
    b->isOnSnowRoadBridge = true;
    b->isDead = true;
    b->snowBall->scaleValue = 0.05f;
    b->OnRunExecute();
    // The remainder went through a float subtraction when the road was scaled, so it can come back
    // slightly off.
    EXPECT_NEAR(b->remainScaleValueToFillUpMaxScaleValue, c.remain, 1e-4f);
    EXPECT_GE(b->randomScaleSnowBallValue, c.lo - 1e-4f);
    EXPECT_LE(b->randomScaleSnowBallValue, c.hi + 1e-4f);
    EXPECT_TRUE(BotScene::OnGroundArea(2, b->targetPositionNavMeshAgent));
  }
}

// The defaults meet every condition for an attack. A row that expects none breaks a single one, so
// a failure points at that condition.
struct AttackCase {
  const char* name;
  bool window = true, sameGround = true, playerOnGround = true, botOnGround = true, playerDead = false,
       playerImmortal = false;
  float playerBall = 1.0f;
  bool attack = false;
};

TEST(BotAttack, OnlyAKnockablePlayerWithASmallerBallOnTheBotsGroundInAWindow) {
  // The bot's ball is 2.
  const AttackCase cases[] = {
      {.name = "all hold", .attack = true},
      {.name = "no window", .window = false},
      {.name = "another ground", .sameGround = false},
      {.name = "player off the ground", .playerOnGround = false},
      {.name = "bot off the ground", .botOnGround = false},
      {.name = "player knocked down", .playerDead = true},
      {.name = "player immortal", .playerImmortal = true},
      {.name = "equal balls", .playerBall = 2.0f},
      {.name = "player's ball bigger", .playerBall = 2.5f},
      {.name = "player's ball a little smaller", .playerBall = 1.99f, .attack = true},
  };
  // One scene serves all rows, which works because the loop rewrites every input the rows vary. A
  // new field has to be set there too, or its value carries over from the row before.
  BotScene s;
  BotNavigation* b = s.Bot();
  Character* p = s.Player();
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    b->isAttackPlayer = c.window;
    BotScene::Land(b, 1);
    BotScene::Land(p, c.sameGround ? 1 : 2);
    p->isOnGround = c.playerOnGround;
    b->isOnGround = c.botOnGround;
    p->isDead = c.playerDead;
    p->isImmortal = c.playerImmortal;
    b->snowBall->scaleValue = 2.0f;
    p->snowBall->scaleValue = c.playerBall;
    // The check is called directly, without a run step. Size compares strictly: a player's ball of
    // 1.99 against 2 allows the attack, and 2 against 2 does not.
    EXPECT_EQ(b->CheckStatusPlayerToAttackPlayer(), c.attack);
  }
}

}  // namespace
