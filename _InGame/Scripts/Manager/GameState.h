// The state of a race. FinishLevel (the player won) and LossLevel (a bot won) are final.
#pragma once

#include "engine/core/Reflection.h"

enum class GameState { None = 0, WaitForReviewMap = 1, Play = 2, Pause = 3, FinishLevel = 4, LossLevel = 5 };
FL_ENUM_NAMES(GameState, "None", "WaitForReviewMap", "Play", "Pause", "FinishLevel", "LossLevel");
