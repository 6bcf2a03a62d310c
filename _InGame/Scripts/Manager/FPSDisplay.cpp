/*
 * Starting from 0, the average closes a tenth of its gap each frame.
 */
#include "_InGame/Scripts/Manager/FPSDisplay.h"

#include "engine/core/Time.h"

using namespace engine;

FL_REGISTER(FPSDisplay, Behaviour);
void FPSDisplay::Reflect(FieldBuilder<FPSDisplay>&) {}

void FPSDisplay::Update() { deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }
