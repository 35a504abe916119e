/*
 * Checks the audio layer at two levels. The fixture tests drive AudioSource components in a scene
 * and read back what reached a NullAudioDevice, which records requests and loop state in place of
 * sound, keyed by each source's componentId. One of them swaps devices midway to see which loops
 * carry over. The remaining tests build the mixer device itself, first under SDL's dummy driver
 * with a generated WAV file and then with a library name that cannot be loaded, and judge it by
 * its error reports.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/desktop/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::NullAudioDevice;

namespace {

// Installs a recording device for one test and restores a fresh one afterwards.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<NullAudioDevice>();
    // The raw pointer is taken before the move hands ownership to the engine; afterwards it is the
    // test's only way to the recordings.
    null_ = device.get();
    engine::setAudioDevice(std::move(device));
  }
  // Runs before scene_ is destroyed, so sources still alive at that point end with the test's
  // device already replaced; null_ must not be read after this.
  void TearDown() override { engine::setAudioDevice(nullptr); }

  AudioSource& addSource(const std::string& name) {
    return scene_.createObject(name).addComponent<AudioSource>();
  }

  engine::Scene scene_;
  NullAudioDevice* null_ = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsAreRecordedUnlessMuted) {
  AudioSource& a = addSource("a");
  AudioSource& b = addSource("b");
  a.PlayOneShot("sound/pop.wav", 0.5f);
  b.PlayOneShot("sound/click.wav");
  b.setMute(true);
  b.PlayOneShot("sound/click.wav");  // silent: not sent at all
  b.setMute(false);
  b.PlayOneShot("sound/hit.wav", 0.25f);

  const auto& played = null_->played();
  // Four one-shots were asked for and the muted one left no record, so the hit sound sits at index
  // 2.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].source, a.componentId());
  EXPECT_EQ(played[0].clip, "sound/pop.wav");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_EQ(played[1].source, b.componentId());
  EXPECT_FLOAT_EQ(played[1].volume, 1.0f);
  EXPECT_EQ(played[2].clip, "sound/hit.wav");
  for (const auto& p : played) EXPECT_FALSE(p.loop);
  EXPECT_NE(a.componentId(), b.componentId());
}

TEST_F(AudioSourceTest, LoopStartsStopsAndMutes) {
  AudioSource& s = addSource("music");
  s.clip = "sound/music.wav";
  s.volume = 0.8f;
  s.setMute(true);  // muted before it starts: it runs, silently
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(null_->looping(s.componentId()));
  EXPECT_TRUE(null_->loopMuted(s.componentId()));
  ASSERT_EQ(null_->played().size(), 1u);
  EXPECT_TRUE(null_->played()[0].loop);
  EXPECT_EQ(null_->played()[0].clip, "sound/music.wav");

  s.setMute(false);
  EXPECT_FALSE(null_->loopMuted(s.componentId()));
  s.setMute(true);
  EXPECT_TRUE(null_->loopMuted(s.componentId()));
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(null_->looping(s.componentId()));

  s.Play();
  // The id is copied out first because s must not be touched once its object has been destroyed.
  const uint32_t id = s.componentId();
  s.gameObject().destroy();
  scene_.step();  // destruction stops the loop
  EXPECT_FALSE(null_->looping(id));
}

TEST_F(AudioSourceTest, PlayWithoutLoopIsAOneShot) {
  AudioSource& s = addSource("jingle");
  s.clip = "sound/win.wav";
  s.loop = false;
  s.Play();
  ASSERT_EQ(null_->played().size(), 1u);
  EXPECT_FALSE(null_->played()[0].loop);
  EXPECT_FALSE(null_->looping(s.componentId()));
  s.setMute(true);
  s.Play();
  // Unlike a muted loop, which still starts, a muted one-shot is dropped, so the count stays at 1.
  EXPECT_EQ(null_->played().size(), 1u);
}

namespace {

// A short mono PCM16 tone.
void writeWav(const fs::path& file, int samples) {
  const uint32_t rate = 22050;
  // Two bytes a sample: 400 samples give 800 data bytes and a RIFF size of 836.
  const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
  std::ofstream out(file, std::ios::binary);
  // Values go out in host byte order, which matches WAV's little-endian fields on a little-endian
  // machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (int i = 0; i < samples; ++i) {
    // Going through int16_t keeps the sign bits of negative samples; the peak of 8000 stays well
    // within 16-bit range.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.2))));
  }
}

}  // namespace

// A device that opens after the first frames takes over the loops already under way (the
// title music), muted where they were muted; stopped and one-shot sources are left alone.
TEST_F(AudioSourceTest, ALateDeviceTakesOverTheLoopsUnderWay) {
  AudioSource& music = addSource("music");
  music.clip = "sound/music.wav";
  music.Play();
  AudioSource& muted = addSource("muted");
  muted.clip = "sound/hum.wav";
  muted.Play();
  muted.setMute(true);
  AudioSource& stopped = addSource("stopped");
  stopped.clip = "sound/stop.wav";
  stopped.Play();
  stopped.Stop();
  AudioSource& once = addSource("once");
  once.clip = "sound/once.wav";
  once.loop = false;
  once.Play();

  auto late = std::make_unique<NullAudioDevice>();
  NullAudioDevice* device = late.get();
  engine::joinAudioDevice(scene_, std::move(late));
  EXPECT_EQ(&engine::audioDevice(), device);
  EXPECT_TRUE(device->looping(music.componentId()));
  EXPECT_FALSE(device->loopMuted(music.componentId()));
  EXPECT_TRUE(device->loopMuted(muted.componentId()));
  EXPECT_FALSE(device->looping(stopped.componentId()));
  // Only the two running loops were replayed, music first.
  ASSERT_EQ(device->played().size(), 2u);
  EXPECT_EQ(device->played()[0].clip, "sound/music.wav");
}

TEST(MixerAudioDevice, PlaysWithTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // mkdtemp overwrites the X's in place, so it needs this writable string.
  std::string tmpl = (fs::temp_directory_path() / "pelorinta-audio-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  fs::create_directories(dir / "sound");
  writeWav(dir / "sound" / "tone.wav", 400);

  std::vector<std::string> errors;
  // The sink holds a reference to errors, so the old sink has to be back before this test returns.
  auto oldSink = engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Error) errors.emplace_back(text);
  });
  const fs::path oldResources = engine::files::resourceDir();
  engine::files::setResourceDir(dir);
  {
    std::string error;
    auto device = engine::makeMixerAudioDevice(error);
    ASSERT_NE(device, nullptr) << error;
    for (int i = 0; i < 40; ++i) device->playOneShot(1, "sound/tone.wav", 0.5f);  // more than 32
    device->startLoop(2, "sound/tone.wav", 1);
    device->setLoopMuted(2, true);
    device->startLoop(3, "sound/tone.wav", 1);
    device->stopLoop(2);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();

    device->playOneShot(1, "sound/missing.wav", 1);
    device->playOneShot(1, "sound/missing.wav", 1);
    device->startLoop(4, "sound/missing.wav", 1);
    // Three requests, two one-shots and a loop, share one report.
    EXPECT_EQ(errors.size(), 1u);  // one line per bad clip, however often it is asked for
  }
  // The device is already gone here, closed by the inner scope while loop 3 was still running and
  // the test's folder and sink were in place.
  engine::files::setResourceDir(oldResources);
  engine::log::setSink(oldSink);
  // With an error code, a failed cleanup does not throw and fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(MixerAudioDevice, AMissingLibraryLeavesTheGameSilentSayingWhy) {
  std::string error;
  EXPECT_EQ(engine::makeMixerAudioDevice(error, "libpelorinta-no-such-mixer.so.0"), nullptr);
  EXPECT_NE(error.find("libpelorinta-no-such-mixer.so.0"), std::string::npos) << error;
}
