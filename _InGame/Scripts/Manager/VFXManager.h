// A placeholder component some scenes carry; it has no behaviour.
#pragma once

#include "engine/core/Behaviour.h"

class VFXManager : public engine::Behaviour {
  FL_OBJECT(VFXManager)
};
