// One row of a sound table: the name the game plays a sound by, its clip and volume.
// The other fields come with the row as the scenes write it; nothing reads them.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

struct SoundList {
  std::string name;
  engine::Ref<engine::AudioClip> clip;
  engine::Ref<engine::AudioSource> Source;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnStart = false;

  static void Reflect(engine::FieldBuilder<SoundList>& f) {
    f.Field("name", &SoundList::name)
        .Field("clip", &SoundList::clip)
        .Field("Source", &SoundList::Source)
        .Field("volume", &SoundList::volume)
        .Field("pitch", &SoundList::pitch)
        .Field("loop", &SoundList::loop)
        .Field("playOnStart", &SoundList::playOnStart);
  }
};
