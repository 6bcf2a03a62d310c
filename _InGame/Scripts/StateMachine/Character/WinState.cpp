/*
 * Passes each phase of the state to the racer's matching OnWin hook in Character.
 */
#include "_InGame/Scripts/StateMachine/Character/WinState.h"

#include "_InGame/Scripts/Character/Character.h"

void WinState::OnEnter(Character* t) { t->OnWinEnter(); }
void WinState::OnExecute(Character* t) { t->OnWinExecute(); }
void WinState::OnExit(Character* t) { t->OnWinExit(); }
