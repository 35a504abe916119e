#include "game/audio/SoundManage.h"

#include "engine/audio/audio.h"

namespace game {

void SoundBase::Mute() {
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->setMute(true);
}

void SoundBase::UnMute() {
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->setMute(false);
}

void SoundManage::PlaySound(int SoundId, float v, float wait) {
  if (SoundId < 1 || SoundId > 19) return;
  Play(clips[SoundId], v, wait, SoundId);
}

void SoundManage::Play(const std::string& SoundClip, float v, float /*wait*/, int /*SoundId*/) {
  if (SoundClip.empty()) return;
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->PlayOneShot(SoundClip, v);
}

}  // namespace game
