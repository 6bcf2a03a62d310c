// Kind of a bridge lane. Racers tell lanes apart by their trigger's tag and class; this
// value only documents the lane in the scene.
#pragma once

#include "engine/core/Reflection.h"

enum class BridgeType { Base = 0, Spring = 1, Slide = 2 };
FL_ENUM_NAMES(BridgeType, "Base", "Spring", "Slide");
