#pragma once
#include <string>

#include "game/display/Sprite.h"

namespace game {

// Sound players on the controller's scene. They play through the audio source of their own
// object; the repeat hold-back comes with the sound work.
class SoundBase : public Sprite {
 public:
  std::string_view className() const override { return "SoundBase"; }
  void Mute();
  void UnMute();
};

class SoundManage : public SoundBase {
 public:
  std::string_view className() const override { return "SoundManage"; }
  // Clip resource names by sound id (1 to 19); empty: silent.
  std::string clips[20];
  void PlaySound(int SoundId, float v, float wait);
  void Play(const std::string& SoundClip, float v, float wait, int SoundId);
};

class MusicManage : public SoundBase {
 public:
  std::string_view className() const override { return "MusicManage"; }
};

}  // namespace game
