#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioModule.h"

extern "C" int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate,
                                        short** output);

namespace engine {

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels < 1 ? 1 : channels), frequency_(frequency < 1 ? 1 : frequency) {
  length_ = static_cast<float>(static_cast<double>(FrameCount()) / frequency_);
}

AudioClip::~AudioClip() {
  if (AudioModule* m = AudioModule::Current()) m->ReleaseClip(this);
}

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Every read is checked against the end of the data: the file may be cut or forged.
std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    size_t size = U32(chunk + 4);
    size_t body = pos + 8;
    if (size > b.size() - body) {
      error =
          "WAV chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = U16(b.data() + body);
      channels = U16(b.data() + body + 2);
      rate = static_cast<int>(U32(b.data() + body + 4));
      bits = U16(b.data() + body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b.data() + body + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = size;
    }
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!data || format == 0) {
    error = "WAV file without a format or a data chunk";
    return nullptr;
  }
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) {
    error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
    return nullptr;
  }
  if (channels < 1 || channels > 2 || rate < 1 || rate > 384000) {
    error = "unsupported WAV layout (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(bits / 8);
  const size_t count = dataSize / bytes / channels * channels;
  std::vector<int16_t> samples(count);
  if (pcm && bits == 16) {
    // The common case, already in the layout we keep (x86 and Arm are little-endian).
    std::memcpy(samples.data(), data, count * sizeof(int16_t));
    return std::make_unique<AudioClip>(std::move(samples), channels, rate);
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * bytes;
    int v = 0;
    if (flt) {
      float f;
      std::memcpy(&f, s, 4);
      f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
      v = static_cast<int>(f * 32767.0f);
    } else if (bits == 8) {
      v = (s[0] - 128) << 8;
    } else {
      v = static_cast<int16_t>(U16(s + bytes - 2));  // the top 16 bits of the sample
    }
    samples[i] = static_cast<int16_t>(v);
  }
  return std::make_unique<AudioClip>(std::move(samples), channels, rate);
}

std::unique_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() > 0x7fffffff) {
    error = "OGG file too large";
    return nullptr;
  }
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &out);
  if (frames < 0 || !out) {
    std::free(out);
    error = "broken Ogg Vorbis data";
    return nullptr;
  }
  std::unique_ptr<AudioClip> clip;
  if (channels == 1 || channels == 2) {
    std::vector<int16_t> samples(out, out + static_cast<size_t>(frames) * channels);
    clip = std::make_unique<AudioClip>(std::move(samples), channels, rate);
  } else {
    error = "unsupported Ogg Vorbis layout (" + std::to_string(channels) + " channels)";
  }
  std::free(out);
  return clip;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, error);
  error = "neither a WAV nor an OGG file";
  return nullptr;
}

}  // namespace engine
