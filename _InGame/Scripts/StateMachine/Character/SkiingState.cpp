/*
 * Passes each phase of the state to the racer's matching OnSkiing hook; t must not be null.
 */
#include "_InGame/Scripts/StateMachine/Character/SkiingState.h"

#include "_InGame/Scripts/Character/Character.h"

void SkiingState::OnEnter(Character* t) { t->OnSkiingEnter(); }
void SkiingState::OnExecute(Character* t) { t->OnSkiingExecute(); }
void SkiingState::OnExit(Character* t) { t->OnSkiingExit(); }
