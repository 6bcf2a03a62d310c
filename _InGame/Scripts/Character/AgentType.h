// Who a racer (or a dog) is: the key of its trail, its bridge lanes, its finish point
// and its place in the roster.
#pragma once

#include "engine/core/Reflection.h"

enum class AgentType { None = 0, Player = 1, BlueBot = 2, GreenBot = 3, YellowBot = 4, Dog = 5 };
FL_ENUM_NAMES(AgentType, "None", "Player", "BlueBot", "GreenBot", "YellowBot", "Dog");
