/*
 * Plays clips on the channels of SDL_mixer, whose functions are bound at run time from a library
 * opened by name. Opening binds the library, starts SDL's audio and opens the mixer, in that
 * order; the device object undoes these steps in reverse when it is destroyed. One-shots and loops
 * both take their sample from a clip cache and their channel from a shared pool, and a loop also
 * marks its channel as held until it stops.
 */
#include "engine/platform/desktop/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/desktop/shared_library.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

// The mixer's functions the device calls, from the library opened by the thread that opens the
// device.
struct Mixer {
  // The pointers below lead into this library, so it is kept as long as they are.
  std::unique_ptr<SharedLibrary> library;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;

  bool load(const std::string& name, std::string& error) {
    library = SharedLibrary::open(name, error);
    // Stops at the first function that cannot be bound; the caller then drops the whole mixer, so
    // a partly bound one is never used.
    return library && library->bind(OpenAudio, "Mix_OpenAudio", error) &&
           library->bind(CloseAudio, "Mix_CloseAudio", error) &&
           library->bind(AllocateChannels, "Mix_AllocateChannels", error) &&
           library->bind(LoadWAV, "Mix_LoadWAV", error) && library->bind(FreeChunk, "Mix_FreeChunk", error) &&
           library->bind(PlayChannel, "Mix_PlayChannel", error) &&
           library->bind(HaltChannel, "Mix_HaltChannel", error) && library->bind(Playing, "Mix_Playing", error) &&
           library->bind(Volume, "Mix_Volume", error);
  }
};

constexpr int kChannels = 32;
// Enough for every one-shot that can overlap in practice; more only when all are busy.
constexpr int kMaxChannels = 256;

// Maps 0 to 1 onto the mixer's 0 to 128, rounded: 0.7 gives 89.6 + 0.5, cut to 90.
int mixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudioDevice final : public AudioDevice {
 public:
  // channels_ is initialised through mix_, so mix_ must stay declared before it.
  explicit MixerAudioDevice(Mixer mix) : mix_(std::move(mix)), channels_(mix_.AllocateChannels(kChannels)) {
    held_.assign(static_cast<size_t>(channels_), false);
  }

  ~MixerAudioDevice() override {
    // Playback stops before the samples it reads are freed, and the mixer closes before the SDL
    // audio beneath it. The library goes last, with mix_, after this body has run.
    mix_.HaltChannel(-1);
    for (auto& [name, chunk] : clips_) {
      if (chunk) mix_.FreeChunk(chunk);
    }
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  void playOneShot(uint32_t /*source*/, const std::string& clip, float volume) override {
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return;
    int channel = freeChannel();
    if (channel < 0) {
      log::debug("audio: no free channel for " + clip);
      return;
    }
    // A channel keeps the volume of its last sound, so it is set anew before each play.
    mix_.Volume(channel, mixVolume(volume));
    if (mix_.PlayChannel(channel, chunk, 0) < 0) log::debug("audio: " + clip + ": " + SDL_GetError());
  }

  void startLoop(uint32_t source, const std::string& clip, float volume) override {
    // One loop per source: the earlier one ends here even if the new clip then fails to load.
    stopLoop(source);
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return;
    int channel = freeChannel();
    if (channel < 0) {
      log::error("audio: no free channel for the loop " + clip);
      return;
    }
    // Owned before it plays, so no one-shot can take it.
    held_[static_cast<size_t>(channel)] = true;
    // Entered before playing, so that stopLoop can give the channel back if playing fails.
    loops_[source] = Loop{channel, mixVolume(volume)};
    mix_.Volume(channel, mixVolume(volume));
    if (mix_.PlayChannel(channel, chunk, -1) < 0) {
      log::error("audio: " + clip + ": " + SDL_GetError());
      stopLoop(source);
    }
  }

  void stopLoop(uint32_t source) override {
    auto it = loops_.find(source);
    if (it == loops_.end()) return;
    mix_.HaltChannel(it->second.channel);
    held_[static_cast<size_t>(it->second.channel)] = false;
    loops_.erase(it);
  }

  void setLoopMuted(uint32_t source, bool muted) override {
    auto it = loops_.find(source);
    if (it == loops_.end()) return;
    // Muting leaves the loop running and its channel held; unmuting brings back the volume it was
    // started with.
    mix_.Volume(it->second.channel, muted ? 0 : it->second.volume);
  }

 private:
  struct Loop {
    int channel;
    int volume;
  };

  Mix_Chunk* load(const std::string& clip) {
    auto found = clips_.find(clip);
    if (found != clips_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    if (auto path = files::resourcePath(clip)) {
      chunk = mix_.LoadWAV(path->string().c_str());
      if (!chunk) log::error("audio: cannot load " + clip + ": " + SDL_GetError());
    } else {
      log::error("audio: no such resource " + clip);
    }
    // A failed name is cached too, so it is reported once.
    clips_.emplace(clip, chunk);
    return chunk;
  }

  // A channel that is silent and not held by a loop; grows the pool when all are busy.
  int freeChannel() {
    for (int c = 0; c < channels_; ++c) {
      if (!held_[static_cast<size_t>(c)] && mix_.Playing(c) == 0) return c;
    }
    if (channels_ >= kMaxChannels) return -1;
    // Doubles the pool, from 32 to 64, 128 and 256. The first new channel's number is the old
    // count, so the first growth returns 32; if the mixer grants no more, there is no channel.
    int before = channels_;
    channels_ = mix_.AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    held_.resize(static_cast<size_t>(channels_), false);
    return channels_ > before ? before : -1;
  }

  Mixer mix_;
  int channels_;
  std::vector<bool> held_;  // per channel: reserved by a loop
  std::unordered_map<uint32_t, Loop> loops_;
  // Owned by the device and freed only in its destructor, since a playing channel reads from them;
  // null for a name that failed to load.
  std::unordered_map<std::string, Mix_Chunk*> clips_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeMixerAudioDevice(std::string& error, const std::string& library) {
  Mixer mix;
  if (!mix.load(library, error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("cannot open audio: ") + SDL_GetError();
    // No device object exists yet whose destructor would do this, so the audio start is undone
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  error.clear();
  return std::make_unique<MixerAudioDevice>(std::move(mix));
}

std::future<OpenedAudio> openMixerAudioDevice() {
  // launch::async forces a real thread; the default policy could put the work off until the future
  // is asked.
  return std::async(std::launch::async, [] {
    OpenedAudio opened;
    opened.device = makeMixerAudioDevice(opened.error);
    // SDL keeps an error text for each thread; one it did not start frees it only when asked.
    SDL_TLSCleanup();
    return opened;
  });
}

}  // namespace engine
