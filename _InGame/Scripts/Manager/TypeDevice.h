// The device class the game lays its screens out for.
#pragma once

#include "engine/core/Reflection.h"

enum class TypeDevice { UnKnown = 0, Phone = 1, Tablet = 2 };
FL_ENUM_NAMES(TypeDevice, "UnKnown", "Phone", "Tablet");
