/*
 * Registers a popup that adds no reflected fields of its own.
 */
#include "_InGame/Scripts/Popup/PopupTest.h"

FL_REGISTER(PopupTest, PopupBase);
void PopupTest::Reflect(engine::FieldBuilder<PopupTest>&) {}
