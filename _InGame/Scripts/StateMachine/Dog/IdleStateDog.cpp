/*
 * Passes each phase of the state to the dog's matching OnIdle hook; t must not be null.
 */
#include "_InGame/Scripts/StateMachine/Dog/IdleStateDog.h"

#include "_InGame/Scripts/Character/DogNavigation.h"

void IdleStateDog::OnEnter(DogNavigation* t) { t->OnIdleEnter(); }
void IdleStateDog::OnExecute(DogNavigation* t) { t->OnIdleExecute(); }
void IdleStateDog::OnExit(DogNavigation* t) { t->OnIdleExit(); }
