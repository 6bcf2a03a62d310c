/*
 * Registers the unit base class and reflects its pool key.
 */
#include "_InGame/Import/_Pool/Pool/GameUnit.h"

using namespace engine;

FL_REGISTER(GameUnit, Behaviour);
void GameUnit::Reflect(FieldBuilder<GameUnit>& f) { f.Field("poolType", &GameUnit::poolType); }
