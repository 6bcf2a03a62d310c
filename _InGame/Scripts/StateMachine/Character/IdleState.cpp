/*
 * Passes each phase through to Character, which holds what idling does; t must not be null.
 */
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"

#include "_InGame/Scripts/Character/Character.h"

void IdleState::OnEnter(Character* t) { t->OnIdleEnter(); }
void IdleState::OnExecute(Character* t) { t->OnIdleExecute(); }
void IdleState::OnExit(Character* t) { t->OnIdleExit(); }
