// A marker component of the scenes' bridge holders; it has no fields and no behaviour.
#pragma once

#include "engine/core/Behaviour.h"

class BridgeManager : public engine::Behaviour {
  FL_OBJECT(BridgeManager)
};
