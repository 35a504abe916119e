#include "engine/platform/desktop/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// Enough for every one-shot that can overlap in practice; more only when all are busy.
constexpr int kMaxChannels = 256;

int mixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudioDevice final : public AudioDevice {
 public:
  MixerAudioDevice() : channels_(Mix_AllocateChannels(kChannels)) {
    held_.assign(static_cast<size_t>(channels_), false);
  }

  ~MixerAudioDevice() override {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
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
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) log::debug("audio: " + clip + ": " + Mix_GetError());
  }

  void startLoop(uint32_t source, const std::string& clip, float volume) override {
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
    loops_[source] = Loop{channel, mixVolume(volume)};
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, -1) < 0) {
      log::error("audio: " + clip + ": " + Mix_GetError());
      stopLoop(source);
    }
  }

  void stopLoop(uint32_t source) override {
    auto it = loops_.find(source);
    if (it == loops_.end()) return;
    Mix_HaltChannel(it->second.channel);
    held_[static_cast<size_t>(it->second.channel)] = false;
    loops_.erase(it);
  }

  void setLoopMuted(uint32_t source, bool muted) override {
    auto it = loops_.find(source);
    if (it == loops_.end()) return;
    Mix_Volume(it->second.channel, muted ? 0 : it->second.volume);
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
      chunk = Mix_LoadWAV(path->string().c_str());
      if (!chunk) log::error("audio: cannot load " + clip + ": " + Mix_GetError());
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
      if (!held_[static_cast<size_t>(c)] && Mix_Playing(c) == 0) return c;
    }
    if (channels_ >= kMaxChannels) return -1;
    int before = channels_;
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    held_.resize(static_cast<size_t>(channels_), false);
    return channels_ > before ? before : -1;
  }

  int channels_;
  std::vector<bool> held_;  // per channel: reserved by a loop
  std::unordered_map<uint32_t, Loop> loops_;
  std::unordered_map<std::string, Mix_Chunk*> clips_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeMixerAudioDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("cannot open audio: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  error.clear();
  return std::make_unique<MixerAudioDevice>();
}

std::future<OpenedAudio> openMixerAudioDevice() {
  return std::async(std::launch::async, [] {
    OpenedAudio opened;
    opened.device = makeMixerAudioDevice(opened.error);
    // SDL keeps an error text for each thread; one it did not start frees it only when asked.
    SDL_TLSCleanup();
    return opened;
  });
}

}  // namespace engine
