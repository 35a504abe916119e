/*
 * Plays sound effects by id, holds back repeats, and controls the audio source of the player's own
 * object. A request goes from id to clip name, passes a hold check when its wait is positive, and
 * ends as a one-shot on the source. Held ids sit in one list that an enter-frame callback drains;
 * a new hold starts the callback if needed, and it removes itself once it finds the list empty.
 * Without an audio source, calls on it are skipped.
 */
#include "game/audio/SoundManage.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace game {

void SoundBase::onStart() {
  Sprite::onStart();
  WaitHash.clear();
  DalayTime = 0.02;
}

bool SoundBase::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<SoundBase> table{
      {"updateTime", [](SoundBase& s, const engine::Params&) { s.updateTime(); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

bool SoundBase::CheckSoundById(int SoundId, double WaitTime) {
  const bool held = std::any_of(WaitHash.begin(), WaitHash.end(),
                                [&](const SoundUO& u) { return u.id == SoundId; });
  if (held) return false;
  WaitHash.push_back({SoundId, scene().time(), WaitTime});
  // The callback is registered by name, so this text must match the entry in the table of
  // `Answer`.
  if (!Runing) onEnterFrame("updateTime", nullptr);
  return true;
}

void SoundBase::updateTime() {
  if (WaitHash.empty()) {
    RemoveEnterFrame();
    return;
  }
  const double now = scene().time();
  // The first match in insertion order goes; others that have expired wait for later calls. The
  // test is strict: an id held at 2.0 with a wait of 0.5 is still held at 2.5.
  auto expired = std::find_if(WaitHash.begin(), WaitHash.end(), [&](const SoundUO& u) {
    return u.lastTime != 0 && now - u.lastTime > u.waitTime;
  });
  if (expired != WaitHash.end()) WaitHash.erase(expired);
}

engine::AudioSource* SoundBase::Source() const {
  return gameObject().getComponent<engine::AudioSource>();
}

void SoundBase::Mute() {
  if (auto* source = Source()) source->setMute(true);
}

void SoundBase::UnMute() {
  if (auto* source = Source()) source->setMute(false);
}

void SoundBase::Pause() {
  if (auto* source = Source()) source->Stop();
  RemoveEnterFrame();
  // With the callback removed nothing would release these entries, so they are dropped too.
  WaitHash.clear();
}

void SoundBase::Resume() {
  // Starting a loop restarts it from the beginning, even one still sounding.
  if (auto* source = Source()) source->Play();
}

const std::string* SoundManage::ClipOf(int SoundId) const {
  switch (SoundId) {
    case 1: return &ButtonClip;
    case 2: return &LevelBeginClip;
    case 3: return &LevelShowClip;
    case 4: return &ShootClip;
    case 5: return &HitedClip;
    case 6: return &CurshClip;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: return &ComboClip[static_cast<size_t>(SoundId - 7)];
    case 12: return &LevelCompletedClip;
    case 13: return &WarnClip;
    case 14: return &LostClip;
    case 15: return &BombClip;
    case 16: return &BackClip;
    case 17: return &ClockClip;
    case 18: return &NewRecordClip;
    case 19: return &CoinClip;
    case 20: return &LockedClip;
    default: return nullptr;
  }
}

void SoundManage::PlaySound(int SoundId, float v, float wait) {
  if (const std::string* clip = ClipOf(SoundId)) Play(*clip, v, wait, SoundId);
}

void SoundManage::Play(const std::string& SoundClip, float v, float wait, int SoundId) {
  // A wait of zero or less bypasses the list: the sound is neither blocked by a hold nor recorded
  // as one.
  if (wait > 0 && !CheckSoundById(SoundId, wait)) return;
  if (auto* source = Source()) source->PlayOneShot(SoundClip, v);
}

const std::string& MusicManage::DefaultMusicClip() {
  static const std::string clip = "sound/music.wav";
  return clip;
}

}  // namespace game
