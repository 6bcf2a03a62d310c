/*
 * Passes each phase of the state to the racer's matching OnFly hook in Character.
 */
#include "_InGame/Scripts/StateMachine/Character/FlyState.h"

#include "_InGame/Scripts/Character/Character.h"

void FlyState::OnEnter(Character* t) { t->OnFlyEnter(); }
void FlyState::OnExecute(Character* t) { t->OnFlyExecute(); }
void FlyState::OnExit(Character* t) { t->OnFlyExit(); }
