/*
 * Passes each phase of the state to the racer's matching OnRun hook in Character.
 */
#include "_InGame/Scripts/StateMachine/Character/RunState.h"

#include "_InGame/Scripts/Character/Character.h"

void RunState::OnEnter(Character* t) { t->OnRunEnter(); }
void RunState::OnExecute(Character* t) { t->OnRunExecute(); }
void RunState::OnExit(Character* t) { t->OnRunExit(); }
