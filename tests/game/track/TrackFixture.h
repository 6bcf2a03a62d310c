// The first track loaded headless, with short names for its racers, grounds and lanes.
#pragma once

#include <gtest/gtest.h>

#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/SnowTrail/SnowGround.h"
#include "engine/harness/Harness.h"
#include "tests/support/TrackPilot.h"

class TrackTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.Step();  // every start step has run; the racers stand on the start ground
  }

  Character* Racer(const std::string& name) const { return h.Find<Character>(name); }
  Character* Player() const { return Racer("Player"); }
  static SnowGroundController* Track() { return SnowGroundController::GetInstance(); }
  static SnowGroundElement* Ground(int id) { return Track()->GetSnowGroundByGroundID(id); }
  static SnowGround* Snow(int id) { return Ground(id)->SnowGroundEffect(); }
  static engine::Collider* TriggerOf(engine::Component* c) { return c->GetComponent<engine::Collider>(); }
  static bool Listed(int ground, AgentType a) {
    const auto& l = Snow(ground)->ListAgentOnGround();
    return std::find(l.begin(), l.end(), a) != l.end();
  }
  // Moves a racer (its body follows at the next fixed step).
  static void Put(Character* c, engine::Vector3 p) { c->TF()->SetPosition(p); }

  engine::Harness h;
};
