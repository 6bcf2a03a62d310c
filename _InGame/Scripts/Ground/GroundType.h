// Kind of a ground segment of a track: one Start, Middle ones, one End.
#pragma once

#include "engine/core/Reflection.h"

enum class GroundType { None = 0, Start = 1, Middle = 2, End = 3 };
FL_ENUM_NAMES(GroundType, "None", "Start", "Middle", "End");
