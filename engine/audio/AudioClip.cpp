/*
 * Turns WAV and Ogg Vorbis data into 16-bit clips, either at once (Decode) or in two steps (Open,
 * then Samples). Open keeps the path and the layout; Samples later reads the file again through
 * Decode and accepts the result only if channels, rate and frame count still match. Both WAV paths
 * share ParseWav, which fetches bytes through a ReadAt callback, so one parser serves memory and
 * disk. The decoded samples are a mutable cache that ReleaseSamples may empty between calls.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"

// Returns the frames per channel, negative on failure, and hands over a malloc'ed buffer that the
// caller must free.
extern "C" int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate,
                                        short** output);

namespace engine {

// Raising channels and rate to at least 1 keeps the divisions below from dividing by zero. 44100
// stereo samples at 22050 Hz make 22050 frames, so one second.
AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels < 1 ? 1 : channels), frequency_(frequency < 1 ? 1 : frequency) {
  frames_ = samples_.size() / channels_;
  length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

// Used by Open, with values that ParseWav or the public constructor has already forced to at least
// 1, so nothing is clamped here.
AudioClip::AudioClip(std::filesystem::path file, int channels, int frequency, size_t frames)
    : file_(std::move(file)), channels_(channels), frequency_(frequency), frames_(frames) {
  length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

AudioClip::~AudioClip() {
  // The module finds buffers by clip address, so the entry must go before another clip can be
  // allocated at the same address and pick up this sound.
  if (AudioModule* m = AudioModule::Current()) m->ReleaseClip(this);
}

namespace {

// The top byte is widened to unsigned first, because shifting a byte of 0x80 or more by 24 would
// overflow a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads `n` bytes at `pos` of a file or of bytes in memory; false past the end.
using ReadAt = std::function<bool(size_t pos, size_t n, uint8_t* out)>;

// Where a WAV file keeps its samples and how they are encoded.
struct WavLayout {
  int format = 0, channels = 0, rate = 0, bits = 0;
  size_t dataOffset = 0, dataSize = 0;
  size_t SampleBytes() const { return static_cast<size_t>(bits / 8); }
  // Drops a trailing partial frame: 11 bytes of 16-bit stereo give 5 samples, rounded down to 4,
  // so two frames. It divides by the sample size and the channel count, so call it only after
  // ParseWav has succeeded.
  size_t SampleCount() const { return dataSize / SampleBytes() / channels * channels; }
};

// Walks the chunks of a WAV file of `size` bytes without reading its samples. Every
// chunk is checked against the end of the data: the file may be cut or forged.
bool ParseWav(size_t size, const ReadAt& read, WavLayout& w, std::string& error) {
  uint8_t head[12];
  if (size < 12 || !read(0, 12, head) || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return false;
  }
  bool haveData = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    uint8_t chunk[8];
    if (!read(pos, 8, chunk)) break;
    size_t chunkSize = U32(chunk + 4);
    size_t body = pos + 8;
    // The loop condition guarantees body <= size, so the subtraction cannot wrap, and a huge chunk
    // size is caught before it is added to the position.
    if (chunkSize > size - body) {
      error =
          "WAV chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
      uint8_t fmt[26] = {};
      // A plain format chunk may have only 16 bytes; the sub-format at offset 24 is read only when
      // 26 are there. An extensible header shorter than that keeps 0xFFFE and is refused below.
      if (!read(body, chunkSize >= 26 ? 26 : 16, fmt)) break;
      w.format = U16(fmt);
      w.channels = U16(fmt + 2);
      w.rate = static_cast<int>(U32(fmt + 4));
      w.bits = U16(fmt + 14);
      if (w.format == 0xFFFE && chunkSize >= 26) w.format = U16(fmt + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      w.dataOffset = body;
      w.dataSize = chunkSize;
      haveData = true;
    }
    // A chunk of 5 bytes is followed by one pad byte, so the next header starts 6 bytes after the
    // body.
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!haveData || w.format == 0) {
    error = "WAV file without a format or a data chunk";
    return false;
  }
  // These checks also protect the later arithmetic: at least 8 bits means a sample size that is
  // not zero, and the channel check rules out zero channels.
  bool pcm = w.format == 1 && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32);
  bool flt = w.format == 3 && w.bits == 32;
  if (!pcm && !flt) {
    error = "unsupported WAV encoding (format " + std::to_string(w.format) + ", " + std::to_string(w.bits) + " bits)";
    return false;
  }
  if (w.channels < 1 || w.channels > 2 || w.rate < 1 || w.rate > 384000) {
    error = "unsupported WAV layout (" + std::to_string(w.channels) + " channels at " + std::to_string(w.rate) + " Hz)";
    return false;
  }
  return true;
}

// The samples of a parsed WAV file as 16-bit PCM; `data` is its data chunk.
std::vector<int16_t> WavSamples(const WavLayout& w, const uint8_t* data) {
  const size_t bytes = w.SampleBytes();
  const size_t count = w.SampleCount();
  std::vector<int16_t> samples(count);
  if (w.format == 1 && w.bits == 16) {
    // The common case, already in the layout we keep (x86 and Arm are little-endian).
    std::memcpy(samples.data(), data, count * sizeof(int16_t));
    return samples;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * bytes;
    int v = 0;
    if (w.format == 3) {
      float f;
      std::memcpy(&f, s, 4);
      // Clamped because floats beyond full scale would not fit 16 bits: 1.5 becomes 32767, and 0.5
      // becomes 16383.
      f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
      v = static_cast<int>(f * 32767.0f);
    } else if (w.bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 maps to -32768, 128 to 0 and 255 to
      // 32512.
      v = (s[0] - 128) << 8;
    } else {
      // For 24 bits the low byte is skipped: the bytes 56 34 12 (hex) give 0x1234.
      v = static_cast<int16_t>(U16(s + bytes - 2));  // the top 16 bits of the sample
    }
    samples[i] = static_cast<int16_t>(v);
  }
  return samples;
}

// The reader holds a reference to the bytes, so they must outlive it.
ReadAt MemoryReader(const std::vector<uint8_t>& b) {
  return [&b](size_t pos, size_t n, uint8_t* out) {
    // Comparing against the bytes left, rather than adding pos and n, keeps a large value from
    // wrapping around.
    if (pos > b.size() || n > b.size() - pos) return false;
    std::memcpy(out, b.data() + pos, n);
    return true;
  };
}

std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& b, std::string& error) {
  WavLayout w;
  if (!ParseWav(b.size(), MemoryReader(b), w, error)) return nullptr;
  return std::make_unique<AudioClip>(WavSamples(w, b.data() + w.dataOffset), w.channels, w.rate);
}

std::unique_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& b, std::string& error) {
  // The decoder takes its length as an int.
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
    // The decoder counts frames per channel, so the interleaved buffer holds frames times channels
    // values.
    std::vector<int16_t> samples(out, out + static_cast<size_t>(frames) * channels);
    clip = std::make_unique<AudioClip>(std::move(samples), channels, rate);
  } else {
    error = "unsupported Ogg Vorbis layout (" + std::to_string(channels) + " channels)";
  }
  // Reached by the unsupported layout too; the clip has its own copy by now.
  std::free(out);
  return clip;
}

bool ReadWholeFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
  // The first four bytes choose the decoder; the file extension plays no part.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, error);
  error = "neither a WAV nor an OGG file";
  return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  // A failed tellg gives -1, which becomes size 0 and makes ParseWav refuse the file.
  const size_t size = static_cast<size_t>(end > 0 ? end : 0);
  in.seekg(0, std::ios::beg);
  char magic[4] = {};
  in.read(magic, 4);
  if (in && std::memcmp(magic, "RIFF", 4) == 0) {
    // A WAV file tells its layout in its chunk headers: the samples stay on disk.
    WavLayout w;
    ReadAt read = [&in](size_t pos, size_t n, uint8_t* out) {
      // A short read leaves failure bits set, and a seek on a failed stream does nothing, so they
      // are cleared first.
      in.clear();
      in.seekg(static_cast<std::streamoff>(pos));
      in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
      return static_cast<size_t>(in.gcount()) == n;
    };
    if (!ParseWav(size, read, w, error)) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<AudioClip>(new AudioClip(file, w.channels, w.rate, w.SampleCount() / w.channels));
  }
  // Ogg Vorbis gives its exact length only to a full decode, which also finds broken
  // packets now rather than when the sound is first played.
  in.close();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, error)) return nullptr;
  std::unique_ptr<AudioClip> decoded = Decode(bytes, error);
  if (!decoded) return nullptr;
  // Only the layout is kept; the decoded clip and its samples are freed on return.
  return std::unique_ptr<AudioClip>(
      new AudioClip(file, decoded->Channels(), decoded->Frequency(), decoded->FrameCount()));
}

const std::vector<int16_t>& AudioClip::Samples() const {
  // Nothing to decode: the samples are already here, the clip was made from samples, or the file
  // holds no sound.
  if (!samples_.empty() || file_.empty() || frames_ == 0) return samples_;
  std::vector<uint8_t> bytes;
  std::string error;
  std::unique_ptr<AudioClip> decoded;
  if (ReadWholeFile(file_, bytes, error)) decoded = Decode(bytes, error);
  // Length and playback timing rest on the stored layout, so samples that disagree with it are
  // dropped. The cache then stays empty, and the next call tries the file again.
  if (decoded &&
      (decoded->Channels() != channels_ || decoded->Frequency() != frequency_ || decoded->FrameCount() != frames_))
    error = "the file changed since it was loaded";
  else if (decoded)
    samples_ = std::move(decoded->samples_);
  if (samples_.empty()) Log::Error("sound \"{}\": {}; it plays silently", Name(), error);
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  // Swapping with an empty vector frees the memory, whereas clear() would keep the capacity.
  if (!file_.empty()) std::vector<int16_t>().swap(samples_);
}

}  // namespace engine
