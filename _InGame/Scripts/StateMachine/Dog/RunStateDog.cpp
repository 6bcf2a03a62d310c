/*
 * Passes each phase of the state to the dog's matching OnRun hook; t must not be null.
 */
#include "_InGame/Scripts/StateMachine/Dog/RunStateDog.h"

#include "_InGame/Scripts/Character/DogNavigation.h"

void RunStateDog::OnEnter(DogNavigation* t) { t->OnRunEnter(); }
void RunStateDog::OnExecute(DogNavigation* t) { t->OnRunExecute(); }
void RunStateDog::OnExit(DogNavigation* t) { t->OnRunExit(); }
