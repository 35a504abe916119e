#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Where sound goes: SDL2_mixer in the game, a recorder in tests and headless runs. Clips are
// resource names of WAV files ("sound/button.wav"). `source` tells the audio sources apart.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void playOneShot(uint32_t source, const std::string& clip, float volume) = 0;
  virtual void startLoop(uint32_t source, const std::string& clip, float volume) = 0;
  virtual void stopLoop(uint32_t source) = 0;
  virtual void setLoopMuted(uint32_t source, bool muted) = 0;
};

// Records what was played; nothing is heard.
class NullAudioDevice final : public AudioDevice {
 public:
  struct Played {
    uint32_t source;
    std::string clip;
    float volume;
    bool loop;
  };
  void playOneShot(uint32_t source, const std::string& clip, float volume) override;
  void startLoop(uint32_t source, const std::string& clip, float volume) override;
  void stopLoop(uint32_t source) override;
  void setLoopMuted(uint32_t source, bool muted) override;
  const std::vector<Played>& played() const { return played_; }
  bool looping(uint32_t source) const;
  bool loopMuted(uint32_t source) const;
  void clear() { played_.clear(); loops_.clear(); }

 private:
  std::vector<Played> played_;
  std::vector<std::pair<uint32_t, bool>> loops_;  // source, muted
};

// The device in use (a NullAudioDevice until one is installed).
AudioDevice& audioDevice();
void setAudioDevice(std::unique_ptr<AudioDevice> device);
// Puts in a device that arrives while `scene` runs: the loops its sources are playing start on
// it where they stand.
void joinAudioDevice(Scene& scene, std::unique_ptr<AudioDevice> device);

// Plays one-shots mixed over each other, and its own looping clip.
class AudioSource : public Component {
 public:
  std::string_view className() const override { return "AudioSource"; }
  void PlayOneShot(const std::string& clip, float volume = 1);
  void Play();  // starts `clip` looping (when `loop`) or once
  void Stop();
  bool isPlaying() const { return playing_; }
  void setMute(bool mute);
  bool mute() const { return mute_; }
  void onDestroy() override { Stop(); }

  std::string clip;
  bool loop = true;
  float volume = 1;

 private:
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace engine
