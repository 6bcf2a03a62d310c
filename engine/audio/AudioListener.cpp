/*
 * Forwards the global volume to the current AudioModule; without one, reading gives 1 and setting
 * does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"

namespace engine {

FL_REGISTER(AudioListener, Behaviour);
void AudioListener::Reflect(FieldBuilder<AudioListener>&) {}

float AudioListener::Volume() {
  AudioModule* m = AudioModule::Current();
  return m ? m->MasterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioModule* m = AudioModule::Current()) m->SetMasterVolume(volume);
}

}  // namespace engine
