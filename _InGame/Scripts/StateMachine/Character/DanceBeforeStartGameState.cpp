/*
 * Passes each phase of the state to the racer's matching dance hook, so the behaviour itself lives
 * in Character.
 */
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"

#include "_InGame/Scripts/Character/Character.h"

void DanceBeforeStartGameState::OnEnter(Character* t) { t->OnDanceBeforeStartGameEnter(); }
void DanceBeforeStartGameState::OnExecute(Character* t) { t->OnDanceBeforeStartGameExecute(); }
void DanceBeforeStartGameState::OnExit(Character* t) { t->OnDanceBeforeStartGameExit(); }
