/*
 * Registers TestUnit as a GameUnit and reflects none of its fields.
 */
#include "TestUnit.h"

FL_REGISTER(TestUnit, GameUnit);
void TestUnit::Reflect(engine::FieldBuilder<TestUnit>&) {}
