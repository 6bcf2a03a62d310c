// AudioClip: a sound loaded from a WAV or OGG file under assets/ (or made from
// samples), played as 16-bit PCM, with its length. Clips are assets: shared, and alive
// for the whole run.
//
// A clip opened from a file knows its layout and length from the file but decodes its
// samples only when a device asks for them, and lets them go once the device holds its
// own copy: a headless run, whose null device never asks, keeps no sound in memory.
#pragma once

#include <cstdint>
#include <filesystem>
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
  // Checks a WAV or OGG file as Decode does and reads its layout and length, leaving
  // the samples in the file until Samples() is called; null with `error` set when the
  // file cannot be read or is broken.
  static std::unique_ptr<AudioClip> Open(const std::filesystem::path& file, std::string& error);

  // Seconds of sound at pitch 1.
  float Length() const { return length_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Interleaved samples, `Channels()` per frame; a clip opened from a file decodes
  // them now if it has not (empty, with an error logged, when the file has gone bad).
  const std::vector<int16_t>& Samples() const;
  size_t FrameCount() const { return frames_; }
  // Whether the decoded samples are held in memory now.
  bool SamplesInMemory() const { return !samples_.empty(); }
  // Lets the decoded samples of a clip opened from a file go (they can be decoded
  // again); a clip made from samples keeps them, having nowhere else to get them.
  void ReleaseSamples() const;

 private:
  AudioClip(std::filesystem::path file, int channels, int frequency, size_t frames);

  mutable std::vector<int16_t> samples_;
  std::filesystem::path file_;  // empty for a clip made from samples
  int channels_ = 1;
  int frequency_ = 44100;
  size_t frames_ = 0;
  float length_ = 0;
};

}  // namespace engine
