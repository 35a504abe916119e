#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/display/Sprite.h"

namespace game {

// One held-back sound: `id` may not play again until an `updateTime` call more than
// `waitTime` seconds after `lastTime` releases it.
struct SoundUO {
  int id = 0;
  double lastTime = 0;
  double waitTime = 0;
};

// Base of both players: controls the audio source of its own object and holds back repeats.
class SoundBase : public Sprite {
 public:
  std::string_view className() const override { return "SoundBase"; }

  // Held ids, keyed by `id`, kept in insertion order: `updateTime` walks them in that order.
  std::vector<SoundUO> WaitHash;

  void onStart() override;
  bool Answer(std::string_view name, const engine::Params& params) override;

  // True (and the id held from now on) when `SoundId` is not held yet.
  bool CheckSoundById(int SoundId, double WaitTime);
  // Releases at most one expired entry; stops the callback once nothing is held.
  void updateTime();
  void Mute();
  void UnMute();
  void Pause();
  void Resume();

 protected:
  engine::AudioSource* Source() const;
};

// The sound-effect player. Clips are resource names of WAV files written by sound_gen.
class SoundManage : public SoundBase {
 public:
  std::string_view className() const override { return "SoundManage"; }

  std::string ButtonClip = "sound/button.wav";
  std::string LevelBeginClip = "sound/level_begin.wav";
  std::string LevelShowClip = "sound/level_show.wav";
  std::string ShootClip = "sound/shoot.wav";
  std::string HitedClip = "sound/hit.wav";
  std::string CurshClip = "sound/crush.wav";
  // Sound ids 7 to 11.
  std::array<std::string, 5> ComboClip = {"sound/combo_1.wav", "sound/combo_2.wav",
                                          "sound/combo_3.wav", "sound/combo_4.wav",
                                          "sound/combo_5.wav"};
  std::string LevelCompletedClip = "sound/level_completed.wav";
  std::string WarnClip = "sound/warn.wav";
  std::string LostClip = "sound/lost.wav";
  std::string BombClip = "sound/bomb.wav";
  std::string BackClip = "sound/back.wav";
  std::string ClockClip = "sound/clock.wav";
  std::string NewRecordClip = "sound/new_record.wav";
  std::string CoinClip = "sound/coin.wav";
  std::string LockedClip = "sound/locked.wav";

  // The clip of a sound id (1 to 19); none for any other id.
  const std::string* ClipOf(int SoundId) const;
  void PlaySound(int SoundId, float v, float wait);
  void Play(const std::string& SoundClip, float v, float wait, int SoundId);
};

// The music player; its clip and looping come with the audio source of its object.
class MusicManage : public SoundBase {
 public:
  std::string_view className() const override { return "MusicManage"; }
  // The looping background track written by sound_gen.
  static const std::string& DefaultMusicClip();
};

}  // namespace game
