/*
 * Keeps the list of racers inside the dog's trigger and answers queries on it. The trigger
 * callbacks turn a collider into its Character through CacheCollider and add or remove that racer;
 * the draw and the nearest search then read the list, matching racers against the dog's current
 * ground. Entries are handles that can go null while listed, so a reader has to drop or skip
 * those.
 */
#include "_InGame/Scripts/AreaDetectCharacter.h"

#include <algorithm>

#include "_InGame/Scripts/CacheCollider.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Character/DogNavigation.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

using namespace engine;

FL_REGISTER(AreaDetectCharacter, Behaviour);
void AreaDetectCharacter::Reflect(FieldBuilder<AreaDetectCharacter>& f) {
  f.Field("dogNavigation", &AreaDetectCharacter::dogNavigation);
}

namespace {
bool IsRacerCollider(const Collider* other) {
  return other && (other->CompareTag("Player") || other->CompareTag("Bot"));
}
}  // namespace

int AreaDetectCharacter::DogGroundID() const {
  const DogNavigation* dog = dogNavigation.Get();
  return dog ? dog->CurrentGroundID : -1;
}

void AreaDetectCharacter::OnTriggerEnter(Collider* other) {
  if (!IsRacerCollider(other)) return;
  Character* racer = CacheCollider::GetCharacter(other);
  // The IsListed test keeps a repeated enter from giving one racer two chances in the draw.
  if (racer && !IsListed(racer)) listCharacterInArea.emplace_back(racer);
}

void AreaDetectCharacter::OnTriggerExit(Collider* other) {
  if (!IsRacerCollider(other)) return;
  if (Character* racer = CacheCollider::GetCharacter(other)) RemoveCharacterInListDetected(racer);
}

bool AreaDetectCharacter::IsListed(const Character* c) const {
  return c && std::any_of(listCharacterInArea.begin(), listCharacterInArea.end(),
                          [c](const Ref<Character>& r) { return r.Get() == c; });
}

void AreaDetectCharacter::RemoveCharacterInListDetected(const Character* c) {
  std::erase_if(listCharacterInArea, [c](const Ref<Character>& r) { return r.Get() == c; });
}

Character* AreaDetectCharacter::GetRandomCharacter() {
  // A racer whose scene went is no longer in the area.
  std::erase_if(listCharacterInArea, [](const Ref<Character>& r) { return r.IsNull(); });
  if (listCharacterInArea.empty()) return nullptr;
  const int ground = DogGroundID();
  auto qualifies = [ground](const Character* c) { return c->CurrentGroundID == ground && c->isOnGround; };
  // Counted after the erase, so an index from 0 to n - 1 finds a live racer and qualifies() is not
  // handed null.
  const int n = static_cast<int>(listCharacterInArea.size());
  Character* drawn = listCharacterInArea[Random::Range(0, n)].Get();
  // With one qualifying racer out of two, half the draws miss, yet 31 misses in a row are very
  // unlikely. A list where nobody qualifies costs all 31 draws.
  for (int redraw = 0; redraw < 30 && !qualifies(drawn); ++redraw)
    drawn = listCharacterInArea[Random::Range(0, n)].Get();
  return qualifies(drawn) ? drawn : nullptr;
}

Vector3 AreaDetectCharacter::GetPositionOfCharacter(const Character* c, bool* listed) const {
  const bool found = IsListed(c);
  if (listed) *listed = found;
  // A null `c` is never found, so it is not dereferenced here.
  return found ? c->GetTransform()->Position() : vec3::zero;
}

Character* AreaDetectCharacter::GetCharacterNearest() const {
  const int ground = DogGroundID();
  const Vector3 centre = GetTransform()->Position();
  Character* nearest = nullptr;
  float best = 0;
  for (const Ref<Character>& r : listCharacterInArea) {
    Character* c = r.Get();
    if (!c || c->CurrentGroundID != ground) continue;
    const float d = vec3::Distance(centre, c->GetTransform()->Position());
    // The null test accepts the first candidate at any distance, so the starting value of best
    // does not matter.
    if (!nearest || d < best) {
      nearest = c;
      best = d;
    }
  }
  return nearest;
}
