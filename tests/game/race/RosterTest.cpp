#include <gtest/gtest.h>

#include <set>

#include "RaceFixture.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"

using namespace engine;
using namespace race_test;

namespace {

struct Roster : ::testing::Test {
  Harness h{RaceAssets()};
  CharacterGamePlayController* roster = nullptr;

  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
  // The roster of `racers` (in list order), started.
  void Make(std::vector<Character*> racers) {
    GameObject* go = Hidden("CharacterGamePlayController");
    roster = go->AddComponent<CharacterGamePlayController>();
    for (Character* c : racers) roster->listCharacter.emplace_back(c);
    go->SetActive(true);
    for (Character* c : racers) Show(c);
    h.Step();
  }
  static std::vector<std::string> Order(const CharacterGamePlayController* r) {
    std::vector<std::string> names;
    for (const Ref<Character>& c : r->GetListCharacter()) names.push_back(c->GetGameObject()->Name());
    return names;
  }
};

TEST_F(Roster, RanksByZFurthestFirstKeepingTiesInListOrder) {
  Character* a = MakeRacer("A", AgentType::Player, Vector3(0, 0, 10));
  Character* b = MakeRacer("B", AgentType::BlueBot, Vector3(0, 0, 30));
  Character* c = MakeRacer("C", AgentType::GreenBot, Vector3(0, 0, 20));
  Character* d = MakeRacer("D", AgentType::YellowBot, Vector3(0, 0, 30));
  Make({a, b, c, d});
  for (Character* r : {a, b, c, d}) EXPECT_EQ(r->RankingCharacter(), 4);  // before the first ranking

  EXPECT_EQ(roster->GetRankingPlayer(), 4);
  EXPECT_EQ(Order(roster), (std::vector<std::string>{"B", "D", "C", "A"}));
  EXPECT_EQ(b->RankingCharacter(), 1);
  EXPECT_EQ(d->RankingCharacter(), 2);
  EXPECT_EQ(c->RankingCharacter(), 3);
  EXPECT_EQ(roster->GetTransformWinCharacter(), b->TF());

  // Ties keep the previous ranking's order, and the winner is the last ranking's.
  b->TF()->SetPosition(Vector3(0, 0, 30));
  d->TF()->SetPosition(Vector3(0, 0, 30));
  a->TF()->SetPosition(Vector3(0, 0, 50));
  EXPECT_EQ(roster->GetTransformWinCharacter(), b->TF());
  EXPECT_EQ(roster->GetRankingPlayer(), 1);
  EXPECT_EQ(Order(roster), (std::vector<std::string>{"A", "B", "D", "C"}));
  EXPECT_EQ(roster->GetTransformWinCharacter(), a->TF());
}

TEST_F(Roster, FindsThePlayerOrNone) {
  Character* bot = MakeRacer("Bot", AgentType::BlueBot);
  Character* player = MakeRacer("Player", AgentType::Player);
  Make({bot, player});
  EXPECT_EQ(roster->GetCharaterPlayer(), player);
  player->agentType = AgentType::GreenBot;
  EXPECT_EQ(roster->GetCharaterPlayer(), nullptr);
  EXPECT_EQ(roster->GetRankingPlayer(), 0);
  EXPECT_TRUE(Log::Contains("the roster has no player", LogLevel::Error));
}

TEST_F(Roster, HandsOutEachOfTheHundredNamesOnce) {
  Make({});
  ASSERT_EQ(roster->ListNameCharacter().size(), 100u);
  EXPECT_EQ(roster->ListNameCharacter().front(), "Alex");
  EXPECT_EQ(roster->ListNameCharacter()[50], "Alice");
  EXPECT_EQ(roster->ListNameCharacter().back(), "Zoe");
  const std::set<std::string> table(roster->ListNameCharacter().begin(), roster->ListNameCharacter().end());
  EXPECT_EQ(table.size(), 100u);

  std::set<std::string> given;
  for (int i = 0; i < 100; ++i) given.insert(roster->GetNameCharacter());
  EXPECT_EQ(given, table);
  EXPECT_FALSE(Log::Contains("No more unique names available!", LogLevel::Warning));
  EXPECT_EQ(roster->GetNameCharacter(), "");
  EXPECT_TRUE(Log::Contains("No more unique names available!", LogLevel::Warning));

  // A new scene brings a full pool again.
  ASSERT_TRUE(h.LoadScene("Empty"));
  EXPECT_EQ(CharacterGamePlayController::GetInstance(), nullptr);
  Make({});
  EXPECT_EQ(CharacterGamePlayController::GetInstance(), roster);
  EXPECT_EQ(roster->AvailableNameCount(), 100u);
}

}  // namespace
