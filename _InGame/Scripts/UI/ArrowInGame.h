// A guide arrow placed along the track: its arrow object is shown only while the
// player's racer is near it along the track, from 50 behind to 100 ahead (both
// excluded), checked once a second. The component's own object must stay active for
// the check to run, so the arrow is a separate object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class ArrowInGame : public engine::Behaviour {
  FL_OBJECT(ArrowInGame)
 public:
  engine::Ref<engine::GameObject> arrowObject;

  engine::Routine DistanceDisable();

 protected:
  void Start() override;
};
