// Moved to the core, where every module can reach it without depending on the host.
#pragma once

#include "engine/core/ModuleRegistry.h"
