#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A voice id packs the pool index (low 16 bits, plus one) and the slot's generation,
// so a stale id of a reused voice finds nothing.
constexpr uint32_t kIndexBits = 16;
uint32_t MakeId(size_t index, uint32_t generation) {
  return static_cast<uint32_t>(index + 1) | (generation << kIndexBits);
}

// A machine without sound makes OpenAL Soft and the ALSA library it probes print their
// own errors while an output is looked for; the caller reports the outcome once. ALSA's
// messages are silenced for the look only (through the library OpenAL Soft loads, when
// it is there), so that a device in use still reports its troubles.
class QuietProbe {
 public:
  QuietProbe() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a value the user set wins
    alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&Quiet);
  }
  ~QuietProbe() {
    if (setHandler_) setHandler_(nullptr);  // ALSA's own handler again
    if (alsa_) dlclose(alsa_);
  }
  QuietProbe(const QuietProbe&) = delete;
  QuietProbe& operator=(const QuietProbe&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void Quiet(const char*, int, const char*, int, const char*, ...) {}
  void* alsa_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(std::string& error, int voices) {
  ALCdevice* device = nullptr;
  {
    QuietProbe quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    error = "no audio output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the audio device refused a context";
    return nullptr;
  }
  std::unique_ptr<OpenALAudioDevice> d(new OpenALAudioDevice());
  d->device_ = device;
  d->context_ = context;
  const ALCenum nameKey =
      alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER;
  if (const ALCchar* name = alcGetString(device, nameKey)) d->output_ = name;
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    d->voices_.push_back(Voice{source});
  }
  if (d->voices_.empty()) {
    error = "the audio device has no voices";
    return nullptr;
  }
  return d;
}

std::string OpenALAudioDevice::Describe() const {
  return std::string(Name()) + " on \"" + (output_.empty() ? std::string("the default output") : output_) + "\"";
}

OpenALAudioDevice::~OpenALAudioDevice() {
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

AudioDevice::BufferId OpenALAudioDevice::CreateBuffer(const AudioClip& clip) {
  if (clip.Samples().empty()) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples().data(),
               static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.Frequency());
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    Log::Error("audio: clip '{}' could not be uploaded (OpenAL error {:#x})", clip.Name(), e);
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenALAudioDevice::DeleteBuffer(BufferId buffer) {
  if (!buffer) return;
  // A buffer still attached to a source cannot go; detach it from any voice first.
  for (Voice& v : voices_) {
    ALint attached = 0;
    alGetSourcei(v.source, AL_BUFFER, &attached);
    if (static_cast<BufferId>(attached) == buffer) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      v.busy = false;
      ++v.generation;
    }
  }
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

OpenALAudioDevice::Voice* OpenALAudioDevice::Find(VoiceId id) {
  size_t index = (id & ((1u << kIndexBits) - 1)) - 1;
  if (id == 0 || index >= voices_.size()) return nullptr;
  Voice& v = voices_[index];
  return v.busy && (v.generation & 0xffff) == (id >> kIndexBits) ? &v : nullptr;
}

const OpenALAudioDevice::Voice* OpenALAudioDevice::Find(VoiceId id) const {
  return const_cast<OpenALAudioDevice*>(this)->Find(id);
}

AudioDevice::VoiceId OpenALAudioDevice::Play(BufferId buffer, const VoiceParams& p, float offsetSeconds) {
  if (!buffer) return 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.busy) continue;
    v.busy = true;
    v.generation = (v.generation + 1) & 0xffff;
    if (v.generation == 0) v.generation = 1;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    Update(MakeId(i, v.generation), p);
    alSourcef(v.source, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(v.source);
    return MakeId(i, v.generation);
  }
  return 0;  // every voice is busy: this sound stays silent but keeps its time
}

void OpenALAudioDevice::Update(VoiceId id, const VoiceParams& p) {
  Voice* v = Find(id);
  if (!v) return;
  alSourcef(v->source, AL_GAIN, p.gain < 0 ? 0.0f : p.gain);
  // OpenAL takes no pitch of 0; its slowest pitch stands in for a held clock.
  alSourcef(v->source, AL_PITCH, p.pitch < 0.01f ? 0.01f : p.pitch);
  alSourcei(v->source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::SetPaused(VoiceId id, bool paused) {
  Voice* v = Find(id);
  if (!v) return;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // Resume only what is held: a voice that already ran out would start over.
  if (paused && state == AL_PLAYING)
    alSourcePause(v->source);
  else if (!paused && state == AL_PAUSED)
    alSourcePlay(v->source);
}

void OpenALAudioDevice::Stop(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  alSourceStop(v->source);
  alSourcei(v->source, AL_BUFFER, 0);
  v->busy = false;
}

void OpenALAudioDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain < 0 ? 0.0f : gain); }

int OpenALAudioDevice::BusyVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.busy ? 1 : 0;
  return n;
}

bool OpenALAudioDevice::VoiceIsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v) return false;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace engine
