// The dog's Patrol state: each phase runs the dog's hook of the same name.
#pragma once

#include "_InGame/Scripts/StateMachine/IState.h"

class DogNavigation;

class PatrolStateDog final : public IState<DogNavigation> {
 public:
  void OnEnter(DogNavigation* t) override;
  void OnExecute(DogNavigation* t) override;
  void OnExit(DogNavigation* t) override;
};
