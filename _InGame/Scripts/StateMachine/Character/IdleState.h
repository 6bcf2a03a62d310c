// The racer's Idle state: each phase runs the racer's hook of the same name.
#pragma once

#include "_InGame/Scripts/StateMachine/IState.h"

class Character;

class IdleState final : public IState<Character> {
 public:
  void OnEnter(Character* t) override;
  void OnExecute(Character* t) override;
  void OnExit(Character* t) override;
};
