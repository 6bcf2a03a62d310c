/*
 * Passes each phase through to DogNavigation, which holds what patrolling does; t must not be
 * null.
 */
#include "_InGame/Scripts/StateMachine/Dog/PatrolStateDog.h"

#include "_InGame/Scripts/Character/DogNavigation.h"

void PatrolStateDog::OnEnter(DogNavigation* t) { t->OnPatrolEnter(); }
void PatrolStateDog::OnExecute(DogNavigation* t) { t->OnPatrolExecute(); }
void PatrolStateDog::OnExit(DogNavigation* t) { t->OnPatrolExit(); }
