// AudioListener: the ears of the scene, usually on the main camera. Sounds are 2D, so
// only the global volume matters: every source is heard at volume x Volume().
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  FL_OBJECT(AudioListener)
 public:
  static float Volume();
  static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
