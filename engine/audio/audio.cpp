/*
 * Routes sound requests from audio sources to one process-wide device, which starts out as a
 * recorder that makes no sound. A source passes its component id with each call, and the recorder
 * keys its loops by that id. The source keeps its own playing and muted flags, so a device put in
 * later can be brought up to date from them.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

void NullAudioDevice::playOneShot(uint32_t source, const std::string& clip, float volume) {
  played_.push_back({source, clip, volume, false});
}

void NullAudioDevice::startLoop(uint32_t source, const std::string& clip, float volume) {
  played_.push_back({source, clip, volume, true});
  auto it = std::find_if(loops_.begin(), loops_.end(), [&](const auto& l) { return l.first == source; });
  if (it != loops_.end()) {
    // A repeated start reuses the source's entry and clears its mute, so a muted caller has to
    // mute again after startLoop.
    it->second = false;
  } else {
    loops_.emplace_back(source, false);
  }
}

void NullAudioDevice::stopLoop(uint32_t source) {
  std::erase_if(loops_, [&](const auto& l) { return l.first == source; });
}

void NullAudioDevice::setLoopMuted(uint32_t source, bool muted) {
  for (auto& l : loops_) {
    if (l.first == source) l.second = muted;
  }
}

bool NullAudioDevice::looping(uint32_t source) const {
  return std::any_of(loops_.begin(), loops_.end(), [&](const auto& l) { return l.first == source; });
}

bool NullAudioDevice::loopMuted(uint32_t source) const {
  return std::any_of(loops_.begin(), loops_.end(),
                     [&](const auto& l) { return l.first == source && l.second; });
}

namespace {

std::unique_ptr<AudioDevice>& deviceSlot() {
  // Built on the first call, so the slot is filled before anyone reads it.
  static std::unique_ptr<AudioDevice> slot = std::make_unique<NullAudioDevice>();
  return slot;
}

}  // namespace

AudioDevice& audioDevice() { return *deviceSlot(); }

void setAudioDevice(std::unique_ptr<AudioDevice> device) {
  // Null becomes a recorder, which lets audioDevice() dereference the slot unchecked. The previous
  // device is destroyed here, so references to it end.
  deviceSlot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void joinAudioDevice(Scene& scene, std::unique_ptr<AudioDevice> device) {
  setAudioDevice(std::move(device));
  scene.forEachObject([](GameObject o, int) {
    if (AudioSource* source = o.getComponent<AudioSource>(); source && source->isPlaying()) {
      audioDevice().startLoop(source->componentId(), source->clip, source->volume);
      if (source->mute()) audioDevice().setLoopMuted(source->componentId(), true);
    }
  });
}

void AudioSource::PlayOneShot(const std::string& clipName, float vol) {
  if (mute_ || clipName.empty()) return;
  audioDevice().playOneShot(componentId(), clipName, vol);
}

void AudioSource::Play() {
  if (clip.empty()) return;
  if (!loop) {
    // A single play is fire and forget, so it does not count as playing.
    PlayOneShot(clip, volume);
    return;
  }
  AudioDevice& device = audioDevice();
  device.startLoop(componentId(), clip, volume);
  if (mute_) device.setLoopMuted(componentId(), true);
  playing_ = true;
}

void AudioSource::Stop() {
  if (!playing_) return;
  audioDevice().stopLoop(componentId());
  playing_ = false;
}

void AudioSource::setMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  // Muting is not stopping: playing_ stays true, and unmuting needs no new startLoop.
  if (playing_) audioDevice().setLoopMuted(componentId(), mute_);
}

}  // namespace engine
