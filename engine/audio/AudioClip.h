// AudioClip: a sound loaded from a WAV or OGG file under assets/ (or made from
// samples), kept as 16-bit PCM with its length. Clips are assets: shared, and alive
// for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::vector<int16_t> samples, int channels, int frequency);
  ~AudioClip() override;

  // Decodes a whole WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis file held in
  // memory; null with `error` set when the data is neither or is broken.
  static std::unique_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string& error);

  // Seconds of sound at pitch 1.
  float Length() const { return length_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Interleaved samples, `Channels()` per frame.
  const std::vector<int16_t>& Samples() const { return samples_; }
  size_t FrameCount() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }

 private:
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
  float length_ = 0;
};

}  // namespace engine
