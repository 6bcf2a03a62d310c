// Dogs on the first track (headless, seeded, simulated time): the chase clock and the
// way back to patrol, the knock by touch, and the distance windows that dogs, guide
// arrows and camera-facing labels share.
#include <gtest/gtest.h>

#include "_InGame/Scripts/AreaDetectCharacter.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Character/DogNavigation.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Dog/PatrolStateDog.h"
#include "_InGame/Scripts/StateMachine/Dog/RunStateDog.h"
#include "_InGame/Scripts/UI/ArrowInGame.h"
#include "_InGame/Scripts/UI/UIRotator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The second track (the first with a dog) with the dog's ground to itself: the bots are
// put away.
class DogScene {
 public:
  // False (with a test failure) when the scene or its dog is not there.
  bool Load() {
    // The first scene brings the sound controller, so that the bark can be heard.
    if (!h.Host().LoadFirstScene("") || !h.LoadScene("Level_2")) {
      ADD_FAILURE() << "Level_2 does not load";
      return false;
    }
    h.Step();
    for (const char* bot : {"BlueBot", "GreenBot", "YellowBot"}) h.Find(bot)->SetActive(false);
    dog = h.Find<DogNavigation>("Dog_0");
    player = h.Find<Character>("Player");
    if (!dog || !player || !h.StepUntil([&] { return dog->CurrentGroundID == 1; }, 1.0)) {
      ADD_FAILURE() << "Level_2 has no Dog_0 on ground 1 or no player";
      return false;
    }
    return true;
  }

  bool Patrolling() const { return dynamic_cast<PatrolStateDog*>(dog->currentState.get()) != nullptr; }
  bool Chasing() const { return dynamic_cast<RunStateDog*>(dog->currentState.get()) != nullptr; }
  bool Listed() const { return dog->areaDetectCharacter->IsListed(player); }

  // Puts the player down at `offset` from the dog; it lands on the dog's ground.
  bool PutPlayerBesideDog(Vector3 offset) {
    const Vector3 p = dog->TF()->Position() + offset;
    player->TF()->SetPosition(Vector3(p.x, 0.1f, p.z));
    player->isOnGround = false;
    h.Step(2);
    EXPECT_EQ(player->CurrentGroundID, 1);
    return player->CurrentGroundID == 1;
  }

  Harness h;
  DogNavigation* dog = nullptr;
  Character* player = nullptr;
};

class DogTest : public ::testing::Test, public DogScene {
 public:
  void SetUp() override { ASSERT_TRUE(Load()); }
};

TEST_F(DogTest, AChaseLastsItsTimeThenTheDogPatrolsAndDrawsAgain) {
  player->isImmortal = true;  // touched but never knocked
  ASSERT_TRUE(PutPlayerBesideDog(Vector3(2.5f, 0, 0)));
  ASSERT_TRUE(h.StepUntil([&] { return Chasing(); }, 0.5));
  EXPECT_EQ(dog->targetCharacter.Get(), player);
  EXPECT_TRUE(dog->isChaseCharacter);
  const AudioSource* bark = SoundController::GetInstance()->barkingSource.Get();
  EXPECT_TRUE(bark->IsPlaying()) << "the player is on the dog's ground";

  const double start = Time::ElapsedDouble();
  ASSERT_TRUE(h.StepUntil([&] { return !Chasing(); }, 6.0));
  EXPECT_NEAR(Time::ElapsedDouble() - start, dog->timeChaseCharacter, 2.0 / 60);
  EXPECT_FALSE(dog->isChaseCharacter);
  EXPECT_FALSE(bark->IsPlaying());
  EXPECT_EQ(dog->countTimeChaseCharacter, 0.0f);
  // Still listed, still on the dog's ground: the next patrol frame chases anew.
  ASSERT_TRUE(h.StepUntil([&] { return Chasing(); }, 0.1));
}

TEST_F(DogTest, ATargetThatLeavesTheAreaSendsTheDogBackToPatrolNotToTheOrigin) {
  player->isImmortal = true;
  ASSERT_TRUE(PutPlayerBesideDog(Vector3(3.0f, 0, 0)));
  ASSERT_TRUE(h.StepUntil([&] { return Chasing(); }, 0.5));
  h.StepSeconds(0.5);
  // Out of the area, still on the dog's ground.
  const Vector3 d = dog->TF()->Position();
  player->TF()->SetPosition(Vector3(d.x > 0 ? -6.0f : 6.0f, 0.1f, d.z < 68 ? d.z + 16 : d.z - 16));
  ASSERT_TRUE(h.StepUntil([&] { return !Listed(); }, 0.2));
  h.Step();
  EXPECT_TRUE(Patrolling());
  EXPECT_GT(dog->countTimeChaseCharacter, 0.4f) << "the clock runs out only at its end";
  h.StepSeconds(1.0);
  EXPECT_GT(dog->TF()->Position().z, 48.0f) << "the dog stays on its ground";
  EXPECT_GT(vec3::Distance(dog->targetPositionNavMeshAgent, vec3::zero), 40.0f);
}

TEST(DogKnock, ATouchKnocksARacerUnlessItIsImmuneWhetherOrNotTheDogIsOn) {
  struct Case {
    const char* name;
    bool immortal;
    bool dogOn;
    bool knocked;
  };
  const Case cases[] = {
      {"a plain racer", false, true, true},
      {"an immune racer", true, true, false},
      {"a racer touching a switched-off dog", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DogScene s;
    ASSERT_TRUE(s.Load());
    s.player->isImmortal = c.immortal;
    if (!c.dogOn) {
      s.dog->StopAllCoroutines();  // no distance check to switch it back on
      s.dog->SetEnabled(false);
    }
    ASSERT_TRUE(s.PutPlayerBesideDog(Vector3(4.0f, 0, 0)));  // inside the area, not touching yet
    if (c.dogOn) ASSERT_TRUE(s.h.StepUntil([&] { return s.Chasing(); }, 0.2));
    s.h.StepSeconds(0.2);
    s.player->TF()->SetPosition(s.dog->TF()->Position() + Vector3(0, 0.1f, 0));
    s.h.Step(3);
    EXPECT_EQ(dynamic_cast<KnockState*>(s.player->currentState.get()) != nullptr, c.knocked);
    EXPECT_EQ(s.player->isDead, c.knocked);
    if (c.knocked) {
      const float y = s.player->TF()->Position().y;
      s.h.StepSeconds(1.0);
      EXPECT_NEAR(s.player->TF()->Position().y, y, 0.05f) << "a racer that is down stays on the ground";
      EXPECT_TRUE(s.Patrolling());
      EXPECT_FALSE(s.Listed()) << "listed again only when it enters the area anew";
    }
    if (c.knocked && c.dogOn) {
      EXPECT_GT(s.dog->countTimeChaseCharacter, 0.1f) << "a knock does not reset the chase clock";
      // The next chase has only what the clock had left.
      const float left = s.dog->timeChaseCharacter - s.dog->countTimeChaseCharacter;
      // Up again and immune no longer, it comes back into the area.
      const Vector3 d = s.dog->TF()->Position();
      s.player->TF()->SetPosition(Vector3(d.x > 0 ? -6.0f : 6.0f, 0.1f, d.z < 68 ? d.z + 16 : d.z - 16));
      s.h.StepSeconds(3.6);
      ASSERT_TRUE(s.PutPlayerBesideDog(Vector3(3.0f, 0, 0)));
      ASSERT_TRUE(s.h.StepUntil([&] { return s.Chasing(); }, 1.0));
      s.player->isImmortal = true;
      const double start = Time::ElapsedDouble();
      ASSERT_TRUE(s.h.StepUntil([&] { return !s.Chasing(); }, 6.0));
      EXPECT_NEAR(Time::ElapsedDouble() - start, left, 2.0 / 60);
    }
  }
}

// Dogs and arrows are on strictly inside (-50, 100) of the player along z, labels turn
// on [-50, 100]; each is checked the moment its distance routine starts.
TEST_F(DogTest, DistanceWindowsAtTheirBounds) {
  struct Case {
    float d;
    bool dogOn, arrowShown, labelTurns;
  };
  const Case cases[] = {
      {-50.01f, false, false, false}, {-50.0f, false, false, true}, {-49.99f, true, true, true},
      {0.0f, true, true, true},       {99.99f, true, true, true},   {100.0f, false, false, true},
      {100.01f, false, false, false},
  };
  dog->navMeshAgent->SetEnabled(false);  // so that the dog stays exactly where it is put
  dog->StopAllCoroutines();
  GameObject* arrowGo = GameObject::Create("Arrow");
  ArrowInGame* arrow = arrowGo->AddComponent<ArrowInGame>();
  arrow->arrowObject = GameObject::Create("Visual", arrowGo->GetTransform());
  UIRotator* label = GameObject::Create("Label")->AddComponent<UIRotator>();
  // Far to the side, so that only z counts.
  player->TF()->SetPosition(Vector3(-6, 0.1f, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const float z = 10 + c.d;
    dog->TF()->SetPosition(Vector3(5, 0, z));
    arrowGo->GetTransform()->SetPosition(Vector3(40, 0, z));
    label->GetTransform()->SetPosition(Vector3(-40, 2, z));
    // Each starts in the opposite state: the check must set it, not find it set.
    for (Behaviour* b : std::initializer_list<Behaviour*>{dog, arrow, label}) b->StopAllCoroutines();
    dog->SetEnabled(!c.dogOn);
    label->SetEnabled(!c.labelTurns);
    arrow->arrowObject->SetActive(!c.arrowShown);
    dog->StartCoroutine(dog->DistanceDisable());
    arrow->StartCoroutine(arrow->DistanceDisable());
    label->StartCoroutine(label->DistanceDisable());
    EXPECT_EQ(dog->IsEnabled(), c.dogOn);
    EXPECT_EQ(arrow->arrowObject->ActiveSelf(), c.arrowShown);
    EXPECT_EQ(label->IsEnabled(), c.labelTurns);
    EXPECT_TRUE(label->GetGameObject()->ActiveSelf()) << "a label out of its window stays shown";
  }
}

// The view rule: the dog's meshes are the parts of its model, and when all of them are
// out of every camera's view the dog's states stop; when one comes into view they run
// again. A chase shows it: its clock counts only while the states run.
TEST_F(DogTest, OutOfEveryCamerasViewTheDogsStatesStopAndInViewTheyRun) {
  dog->StopAllCoroutines();              // the distance rule stays out of it
  dog->navMeshAgent->SetEnabled(false);  // so that the dog stays where it is put
  dog->ChangeState(std::make_shared<RunStateDog>());
  const Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  struct Case {
    const char* where;
    float ahead;  // along the camera's view
    bool runs;
  };
  const Case cases[] = {{"in front of the camera", 8, true}, {"behind it", -60, false}, {"in front again", 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Transform* view = cam->GetTransform();
    dog->TF()->SetPosition(view->Position() + view->Forward() * c.ahead);
    h.Step(2);
    EXPECT_EQ(dog->IsEnabled(), c.runs);
    const float clock = dog->countTimeChaseCharacter;
    h.Step(6);
    EXPECT_TRUE(Chasing());
    if (c.runs)
      EXPECT_NEAR(dog->countTimeChaseCharacter - clock, 6.0f / 60, 1e-4f);
    else
      EXPECT_EQ(dog->countTimeChaseCharacter, clock);
  }
}

TEST(DogsWithoutPlayer, OneWarningForTheSceneAndEveryoneKeepsRunning) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  Object::DestroyImmediate(h.Find("Player"));
  GameObject* arrowGo = GameObject::Create("Arrow");
  ArrowInGame* arrow = arrowGo->AddComponent<ArrowInGame>();
  arrow->arrowObject = GameObject::Create("Visual", arrowGo->GetTransform());
  GameObject::Create("Label")->AddComponent<UIRotator>();
  h.StepSeconds(3.5);
  // One warning for the scene, however many dogs, arrows and labels look.
  EXPECT_EQ(Log::Count("The race has no player racer", LogLevel::Warning), 1u);
  EXPECT_TRUE(arrow->arrowObject->ActiveSelf()) << "it keeps its state";
}

TEST(TrackDogs, EveryDogStandsOnTheMeshAndPatrolsWhileNearThePlayer) {
  struct Case {
    const char* scene;
    size_t dogs;
  };
  // None on the first track, more and more further up the level table.
  for (const Case& c : {Case{"Level_1", 0}, Case{"Level_2", 1}, Case{"Level_4", 2}, Case{"Level_10", 8}}) {
    SCOPED_TRACE(c.scene);
    Harness h;
    ASSERT_TRUE(h.LoadScene(c.scene));
    h.Step();
    std::vector<DogNavigation*> dogs = FindObjectsOfType<DogNavigation>();
    ASSERT_EQ(dogs.size(), c.dogs);
    std::vector<Vector3> start;
    for (DogNavigation* dog : dogs) start.push_back(dog->TF()->Position());
    h.StepSeconds(3.0);
    for (size_t i = 0; i < dogs.size(); ++i) {
      DogNavigation* dog = dogs[i];
      SCOPED_TRACE(dog->GetGameObject()->Name());
      EXPECT_TRUE(dog->navMeshAgent->IsOnNavMesh());
      const float moved = vec3::Distance(dog->TF()->Position(), start[i]);
      // Beyond 100 ahead of the player a dog is switched off from its first check on:
      // no ground test, no patrol, and its agent holds the spot it started on.
      const bool near = dog->TF()->Position().z - h.Find("Player")->GetTransform()->Position().z < 100;
      EXPECT_EQ(dog->IsEnabled(), near);
      if (near) {
        EXPECT_GE(dog->CurrentGroundID, 0);
        EXPECT_GT(moved, 1.0f) << "it patrols";
      } else {
        EXPECT_EQ(dog->CurrentGroundID, -1);
        EXPECT_LT(moved, 0.05f);
      }
    }
    EXPECT_FALSE(Log::Contains("no navmesh near", LogLevel::Warning));
  }
}

}  // namespace
