// The buff bought with a rewarded ad before a race (or after a loss), stored under
// "BuffType" until the race ends.
#pragma once

#include "engine/core/Reflection.h"

enum class BuffType { None = 0, Speed_50Percent = 1, SnowBall_50Percent = 2, Shield_5Second = 3 };
FL_ENUM_NAMES(BuffType, "None", "Speed_50Percent", "SnowBall_50Percent", "Shield_5Second");
