/*
 * Keeps the roster of racers, ranks them by how far along z they are and hands out names that do
 * not repeat. Start copies the fixed name list into a pool and each draw removes its name from it,
 * so names can be drawn only after Start. GetRankingPlayer sorts the roster and stores a rank in
 * each character; GetTransformWinCharacter reads those stored ranks and so reflects the last
 * ranking pass.
 */
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

FL_REGISTER(CharacterGamePlayController, Behaviour);
void CharacterGamePlayController::Reflect(FieldBuilder<CharacterGamePlayController>& f) {
  f.Field("listCharacter", &CharacterGamePlayController::listCharacter);
}

CharacterGamePlayController::CharacterGamePlayController()
    : listNameCharacter{"Alex",     "Adam",    "Ben",     "Brian",    "Blake",     "Carter", "Chris",   "Cody",
                        "Daniel",   "David",   "Dylan",   "Evan",     "Ethan",     "Eric",   "Felix",   "Finn",
                        "Gavin",    "Henry",   "Isaac",   "Jack",     "Jake",      "James",  "Jason",   "Jayden",
                        "Jordan",   "Kevin",   "Kyle",    "Leo",      "Liam",      "Lucas",  "Mason",   "Max",
                        "Michael",  "Nathan",  "Noah",    "Oliver",   "Owen",      "Parker", "Patrick", "Ryan",
                        "Sam",      "Scott",   "Sean",    "Thomas",   "Theo",      "Tyler",  "Victor",  "Vincent",
                        "William",  "Zack",    "Alice",   "Amber",    "Amelia",    "Anna",   "Ashley",  "Ava",
                        "Bella",    "Beth",    "Brooke",  "Carly",    "Charlotte", "Chloe",  "Daisy",   "Danielle",
                        "Emily",    "Emma",    "Eva",     "Fiona",    "Grace",     "Hannah", "Hazel",   "Holly",
                        "Isabella", "Ivy",     "Jasmine", "Jennifer", "Jessica",   "Julia",  "Katie",   "Layla",
                        "Leah",     "Lily",    "Lucy",    "Madison",  "Megan",     "Mia",    "Natalie", "Nicole",
                        "Olivia",   "Paige",   "Rachel",  "Ruby",     "Samantha",  "Sarah",  "Sophie",  "Stella",
                        "Sydney",   "Tiffany", "Vanessa", "Zoe"} {}

void CharacterGamePlayController::Awake() {
  // A controller left by a race scene that has gone tests empty.
  if (_instance && _instance.Get() != this) {
    // DestroyImmediate does not end this method; the return keeps the duplicate from taking over
    // _instance.
    DestroyImmediate(GetGameObject());
    return;
  }
  _instance = this;
}

void CharacterGamePlayController::Start() { availableNames.assign(listNameCharacter.begin(), listNameCharacter.end()); }

Character* CharacterGamePlayController::GetCharaterPlayer() const {
  for (const Ref<Character>& c : listCharacter)
    if (c && c->GetAgentType() == AgentType::Player) return c.Get();
  return nullptr;
}

std::string CharacterGamePlayController::GetNameCharacter() {
  // An exhausted pool gives an empty name instead of a repeat, and so does a call made before
  // Start has filled it.
  if (availableNames.empty()) {
    Log::Warning("No more unique names available!");
    return {};
  }
  const int index = Random::Range(0, static_cast<int>(availableNames.size()));
  std::string name = std::move(availableNames[index]);
  availableNames.erase(availableNames.begin() + index);
  return name;
}

int CharacterGamePlayController::GetRankingPlayer() {
  // Empty slots (a racer missing from the scene) sort last and get no rank.
  std::stable_sort(listCharacter.begin(), listCharacter.end(), [](const Ref<Character>& a, const Ref<Character>& b) {
    // An empty slot comes before nothing, not even another empty slot, which keeps the strict
    // ordering that stable_sort requires.
    if (!a || !b) return a && !b;
    return a->TF()->Position().z > b->TF()->Position().z;
  });
  // Racers at z 12, 30 and 21 plus an empty slot end up as 30, 21, 12, empty, with ranks 1, 2 and
  // 3. Equal z values keep their earlier order. The roster itself is reordered, so an index into
  // it does not stay with one racer.
  int rank = 0;
  for (const Ref<Character>& c : listCharacter)
    if (c) c->SetRankingCharacter(++rank);
  if (Character* player = GetCharaterPlayer()) return player->RankingCharacter();
  // The error is logged once rather than at every call. The result 0 is a rank that this pass
  // gives to no racer.
  if (!warnedNoPlayer)
    Log::Error("CharacterGamePlayController on '{}': the roster has no player", GetGameObject()->Name());
  warnedNoPlayer = true;
  return 0;
}

Transform* CharacterGamePlayController::GetTransformWinCharacter() const {
  for (const Ref<Character>& c : listCharacter)
    if (c && c->RankingCharacter() == 1) return c->TF();
  return nullptr;
}
