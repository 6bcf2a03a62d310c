/*
 * Passes each phase of the state to the racer's matching OnKnock hook; t must not be null.
 */
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"

#include "_InGame/Scripts/Character/Character.h"

void KnockState::OnEnter(Character* t) { t->OnKnockEnter(); }
void KnockState::OnExecute(Character* t) { t->OnKnockExecute(); }
void KnockState::OnExit(Character* t) { t->OnKnockExit(); }
