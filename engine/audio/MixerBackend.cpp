/*
 * Plays through SDL_mixer what the audio sources report as playing. Sync first matches the
 * channels in use against their sources by serial, then starts the main clips and one-shots it has
 * not handled yet. Start gets its samples from ChunkFor, which converts a clip once per pitch step
 * and keeps the result for reuse. The sources keep their own time; nothing here tells them that a
 * channel has ended.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/platform/QuietStderr.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

// Opens SDL's audio and the mixer on whatever driver SDL picks (or SDL_AUDIODRIVER names).
// ALSA, when SDL tries it without a card, prints eight lines of its own; they are kept out.
bool OpenDevice(std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    // Undoes the successful init above, so that another attempt can choose a driver afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open() {
  std::string error;
  bool open = OpenDevice(error);
  if (!open) {
    // No sound device (a server, CI): run on the dummy driver so playback still runs its course.
    const std::string first = error;
    // Override priority wins even over the SDL_AUDIODRIVER environment variable. The hint is reset
    // after the attempt so that it does not affect a later open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = OpenDevice(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!open) {
      log::Warning("Audio: no sound device (", first, "), nor the dummy driver (", error,
                   "); the game is silent");
      return nullptr;
    }
    log::Info("Audio: no sound device (", first, "); playing on the dummy driver");
  }
  std::unique_ptr<MixerBackend> m(new MixerBackend());
  Uint16 format = 0;
  // The device may run at another rate or channel count than requested, and ChunkFor converts to
  // the values read here.
  Mix_QuerySpec(&m->frequency_, &format, &m->outputChannels_);
  if (format != AUDIO_S16SYS || m->frequency_ <= 0 || m->outputChannels_ <= 0) {
    log::Warning("Audio: the device opened in an unexpected format; the game is silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  m->driver_ = driver ? driver : "";
  Mix_AllocateChannels(kChannels);
  return m;
}

MixerBackend::~MixerBackend() {
  // Channels read straight from the converted buffers, so they must stop before the chunks go, and
  // the chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  for (const auto& c : converted_) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
  // Rounding to whole steps lets nearly equal pitches share one conversion; the sign survives and
  // selects the direction.
  const int step = static_cast<int>(std::lround(pitch * kPitchSteps));
  if (step == 0) return nullptr;  // pitch 0 stands still: nothing to hear
  for (const auto& c : converted_)
    if (c->clip == clip && c->pitchStep == step) return c->chunk;
  if (clip->samples.empty() || clip->channels <= 0 || clip->frequency <= 0) {
    // Warns once per clip name, as this is reached at every start of such a clip.
    if (std::find(warnedClips_.begin(), warnedClips_.end(), clip->name) == warnedClips_.end()) {
      warnedClips_.push_back(clip->name);
      log::Warning("Audio: the clip '", clip->name, "' has no samples; it plays silently");
    }
    return nullptr;
  }
  // Linear resampling to the device rate, sped up by the pitch (a negative pitch plays backwards).
  const int inChannels = clip->channels;
  const size_t inFrames = clip->samples.size() / static_cast<size_t>(inChannels);
  // Input frames consumed per output frame. A 22050 Hz clip on a 44100 Hz device at pitch 1 gives
  // 0.5, so 1000 frames become 2000; at pitch 2 the rate is 1 and they stay 1000.
  const double rate = static_cast<double>(clip->frequency) * std::fabs(step) / kPitchSteps / frequency_;
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / rate));
  auto c = std::make_unique<Converted>();
  c->clip = clip;
  c->pitchStep = step;
  c->pcm.resize(outFrames * static_cast<size_t>(outputChannels_));
  for (size_t j = 0; j < outFrames; ++j) {
    double pos = j * rate;
    if (step < 0) pos = static_cast<double>(inFrames - 1) - pos;
    const size_t i0 = std::min(inFrames - 1, static_cast<size_t>(std::max(0.0, pos)));
    // At the last input frame i1 equals i0, so the sample is held instead of read past the end.
    const size_t i1 = std::min(inFrames - 1, i0 + 1);
    const float f = static_cast<float>(pos - std::floor(pos));
    for (int ch = 0; ch < outputChannels_; ++ch) {
      // Mono feeds every output channel; surplus outputs repeat the last input channel, and
      // surplus inputs are dropped.
      const int from = std::min(ch, inChannels - 1);
      const float a = clip->samples[i0 * inChannels + from], b = clip->samples[i1 * inChannels + from];
      // Values beyond 1 in either direction would not fit into 16 bits after scaling.
      const float v = std::clamp(a + (b - a) * f, -1.0f, 1.0f);
      c->pcm[j * outputChannels_ + ch] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
  }
  // The chunk points into pcm without copying it, so the Converted entry must outlive the chunk.
  // Moving the unique_ptr into the list leaves the buffer where it is.
  c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()),
                               static_cast<Uint32>(c->pcm.size() * sizeof(int16_t)));
  if (!c->chunk) {
    log::Warning("Audio: cannot make a mixer chunk for '", clip->name, "': ", Mix_GetError());
    return nullptr;
  }
  converted_.push_back(std::move(c));
  return converted_.back()->chunk;
}

bool MixerBackend::ShouldPause(const AudioSource& s, bool listenerPaused) const {
  // Sync receives silenced() as listenerPaused, so holds count here too. ignoreListenerPause lifts
  // only that part, not the application's pause or the source's own.
  return applicationPaused_ || s.paused_ || (listenerPaused && !s.ignoreListenerPause);
}

void MixerBackend::Start(AudioSource& source, const AudioClipPtr& clip, bool loop, bool oneShot,
                         float volumeScale, uint32_t serial, bool paused) {
  Mix_Chunk* chunk = ChunkFor(clip, source.pitch);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: this sound is dropped, the ones playing are not cut.
    if (!warnedFull_)
      log::Warning("Audio: all ", kChannels, " channels are playing; '", clip->name, "' is dropped");
    warnedFull_ = true;
    return;
  }
  // A channel keeps the volume of its previous sound, so it is set at each start. An effective
  // volume of 0.5 with a scale of 0.5 gives 0.25, which is 32 of 128.
  const float volume = std::clamp(source.effectiveVolume() * volumeScale, 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (paused) Mix_Pause(channel);
  voices_.push_back({channel, Ref<AudioSource>(source), serial, oneShot, volumeScale, paused, clip->name});
}

void MixerBackend::Sync(const std::vector<Ref<AudioSource>>& sounding, bool listenerPaused) {
  // Channels first: stop the ones their source stopped, drop the ones that ended.
  std::erase_if(voices_, [&](Voice& v) {
    AudioSource* s = v.source.Get();
    // A main voice follows playSerial_ and a one-shot follows stopSerial_. A second Play raises
    // playSerial_ from 2 to 3, so the voice tagged 2 is halted and a new one starts below, while
    // one-shots go on; Stop raises both serials.
    const bool stopped =
        !s || !s->isActiveAndEnabled() || v.serial != (v.oneShot ? s->stopSerial_ : s->playSerial_);
    if (stopped) {
      Mix_HaltChannel(v.channel);
      return true;
    }
    if (!Mix_Playing(v.channel)) return true;  // ended by itself (a paused channel still counts)
    const float volume = std::clamp(s->effectiveVolume() * v.volumeScale, 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const bool pause = ShouldPause(*s, listenerPaused);
    if (pause != v.paused) {
      if (pause)
        Mix_Pause(v.channel);
      else
        Mix_Resume(v.channel);
      v.paused = pause;
    }
    return false;
  });

  // Then what the sources started.
  for (const Ref<AudioSource>& ref : sounding) {
    AudioSource* s = ref.Get();
    if (!s || !s->isActiveAndEnabled()) continue;
    const bool pause = ShouldPause(*s, listenerPaused);
    if (s->playing_ && s->mixedSerial_ != s->playSerial_ && s->clip_) {
      // Marked before Start, so a sound that is dropped or has no samples is not tried again every
      // frame.
      s->mixedSerial_ = s->playSerial_;
      Start(*s, s->clip_, s->loop, false, 1.0f, s->playSerial_, pause);
    }
    for (AudioSource::OneShot& shot : s->oneShots_) {
      if (shot.mixed) continue;
      shot.mixed = true;
      Start(*s, shot.clip, false, true, shot.volumeScale, s->stopSerial_, pause);
    }
  }
}

void MixerBackend::SetApplicationPaused(bool paused) {
  applicationPaused_ = paused;
  // Pausing takes effect at once on every channel. Resuming is left to the next Sync, which sees
  // the voices marked paused and resumes only those whose source and listener allow it.
  if (paused) {
    Mix_Pause(-1);
    for (Voice& v : voices_) v.paused = true;
  }
}

std::vector<MixerBackend::VoiceInfo> MixerBackend::voices() const {
  std::vector<VoiceInfo> out;
  // A volume of -1 makes Mix_Volume report the current value without changing it.
  for (const Voice& v : voices_)
    out.push_back({v.clip, v.channel, Mix_Volume(v.channel, -1), v.paused, v.oneShot});
  return out;
}

}  // namespace engine
