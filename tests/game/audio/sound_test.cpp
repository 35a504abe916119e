/*
 * Checks the sound and music players through a null audio device that lists what was played, and
 * checks the clip files themselves. A player is built on a scene object beside an audio source and
 * run for one frame; tests then ask it for sounds and move time on with frames(), 60 to the
 * second. Results are read from the device's list and from the player's WaitHash, which holds the
 * ids still held back, while isRunning() tells whether its timed callback is active. The device's
 * list keeps growing, so tests that need an exact count for one step clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/files.h"
#include "game/audio/SoundManage.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

class SoundTest : public GameTest {
 protected:
  // Built as the game scene builds its players, then started.
  template <class Player>
  Player& makePlayer(const std::string& name, bool loop) {
    engine::GameObject o = scene.createObject(name);
    // The source goes on before the player, so it is already there when the player is added and
    // started.
    auto& source = o.addComponent<engine::AudioSource>();
    source.loop = loop;
    auto& player = o.addComponent<Player>();
    frames(1);
    return player;
  }
  SoundManage& makeSound() { return makePlayer<SoundManage>("SoundManage", false); }

  // The cast is to a reference, so a device of another type throws here instead of giving a null
  // pointer.
  engine::NullAudioDevice& device() { return dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()); }
  // Counts since the last clear() of the device, whatever the volume or loop flag of the play.
  int plays(const std::string& clip) {
    const auto& p = device().played();
    return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const auto& e) { return e.clip == clip; }));
  }
  // Adding 0.5 rounds to the nearest frame, so a product a hair below a whole number does not lose
  // one: 1.1 s gives 66.
  int seconds(double s) { return static_cast<int>(s * 60 + 0.5); }  // frames at 1/60 s
};

TEST_F(SoundTest, WarningIsHeldBackForItsWait) {
  auto& s = makeSound();
  s.PlaySound(13, 1, 1.5f);
  frames(seconds(0.9));
  s.PlaySound(13, 1, 1.5f);
  EXPECT_EQ(plays(s.WarnClip), 1) << "a repeat within the wait is refused";
  // 54 and 66 frames make 2.0 s since the first play. The refused call at 0.9 s must not restart
  // the wait, or the id would be held until 2.4 s and the next play refused.
  frames(seconds(1.1));
  s.PlaySound(13, 1, 1.5f);
  EXPECT_EQ(plays(s.WarnClip), 2) << "two seconds after the first, it plays again";
}

TEST_F(SoundTest, NoWaitPlaysEveryTimeAndHoldsNothing) {
  auto& s = makeSound();
  // Three plays within one frame and one in the next make the four expected below.
  for (int i = 0; i < 3; ++i) s.PlaySound(1, 1, 0);
  frames(1);
  s.PlaySound(1, 1, 0);
  EXPECT_EQ(plays(s.ButtonClip), 4);
  EXPECT_TRUE(s.WaitHash.empty());
  EXPECT_FALSE(s.isRunning());
}

TEST_F(SoundTest, EachIdPlaysItsOwnClipAndOthersPlayNothing) {
  auto& s = makeSound();
  // Ids start at 1, so id N stands at index N - 1; the 20 entries make 21 the first unknown id
  // above the range.
  const std::vector<std::string> byId = {
      s.ButtonClip,   s.LevelBeginClip,     s.LevelShowClip, s.ShootClip,    s.HitedClip,
      s.CurshClip,    s.ComboClip[0],       s.ComboClip[1],  s.ComboClip[2], s.ComboClip[3],
      s.ComboClip[4], s.LevelCompletedClip, s.WarnClip,      s.LostClip,     s.BombClip,
      s.BackClip,     s.ClockClip,          s.NewRecordClip, s.CoinClip, s.LockedClip};
  // If two ids shared a clip, the loop below could not notice them being swapped.
  EXPECT_EQ(std::set<std::string>(byId.begin(), byId.end()).size(), byId.size()) << "every clip is distinct";
  for (int id = 1; id <= static_cast<int>(byId.size()); ++id) {
    device().clear();
    s.PlaySound(id, 0.5f, 0);
    ASSERT_EQ(device().played().size(), 1u) << "id " << id;
    EXPECT_EQ(device().played()[0].clip, byId[static_cast<size_t>(id - 1)]) << "id " << id;
    EXPECT_FLOAT_EQ(device().played()[0].volume, 0.5f);
  }
  device().clear();
  // A wait of 1 is passed so that a wrongly accepted id would show up in WaitHash.
  for (int id : {0, -1, 21, 100}) s.PlaySound(id, 1, 1);
  EXPECT_TRUE(device().played().empty());
  EXPECT_TRUE(s.WaitHash.empty()) << "an unknown id holds nothing back";
}

TEST_F(SoundTest, MutedPlayerIsSilentButStillHoldsIdsBack) {
  auto& s = makeSound();
  s.Mute();
  s.PlaySound(13, 1, 1.5f);
  s.PlaySound(1, 1, 0);
  EXPECT_TRUE(device().played().empty());
  s.UnMute();
  // No frame has run since the muted call, so its 1.5 s wait is still whole and this play is
  // refused although the sound is back on.
  s.PlaySound(13, 1, 1.5f);
  EXPECT_EQ(plays(s.WarnClip), 0) << "the muted play still holds the warning";
  frames(seconds(2));
  s.PlaySound(13, 1, 1.5f);
  EXPECT_EQ(plays(s.WarnClip), 1);
}

TEST_F(SoundTest, ExpiredIdsAreReleasedOnePerCallInTheOrderTheyWerePlayed) {
  auto& s = makeSound();
  // Not in numeric order, so a sorted table would release them differently.
  const std::vector<int> order = {16, 15, 2};
  const double start = scene.time();
  // All three are played in the same frame with the same wait, so they expire together and only
  // the release order tells them apart.
  for (int id : order) s.PlaySound(id, 1, 0.3f);
  ASSERT_EQ(s.WaitHash.size(), 3u);

  struct Call {
    double time;
    std::vector<int> held;
  };
  std::vector<Call> calls;  // every updateTime call after the wait
  double lastCall = -1;
  for (int f = 0; f < seconds(1) && s.isRunning(); ++f) {
    frames(1);
    // Frames in which the player's LastTime is not the current time had no update call; calls up
    // to 0.3 s, while the ids are still held, are skipped too.
    if (s.LastTime != scene.time() || scene.time() - start <= 0.3) continue;
    std::vector<int> held;
    for (const SoundUO& u : s.WaitHash) held.push_back(u.id);
    if (lastCall >= 0) {
      // A frame lasts about 0.0167 s, less than the 0.02 s step, so two calls are at least two
      // frames apart. The slack absorbs rounding in the times.
      EXPECT_GE(scene.time() - lastCall, 0.02 - engine::kTimeSlack);
    }
    lastCall = scene.time();
    calls.push_back({scene.time(), held});
  }
  ASSERT_GE(calls.size(), 3u);
  // One id leaves per call, the earliest played first: 16, then 15, then 2.
  EXPECT_EQ(calls[0].held, (std::vector<int>{15, 2}));
  EXPECT_EQ(calls[1].held, (std::vector<int>{2}));
  EXPECT_EQ(calls[2].held, (std::vector<int>{}));
  EXPECT_FALSE(s.isRunning()) << "the call after the last release stops the callback";
  for (int id : order) {
    device().clear();
    s.PlaySound(id, 1, 0.3f);
    EXPECT_EQ(device().played().size(), 1u) << "id " << id << " is free again";
  }
}

TEST_F(SoundTest, MusicPausesAndResumesFromTheStart) {
  auto& m = makePlayer<MusicManage>("MusicManage", true);
  auto* source = m.gameObject().getComponent<engine::AudioSource>();
  source->clip = MusicManage::DefaultMusicClip();
  m.Resume();
  ASSERT_TRUE(device().looping(source->componentId()));
  // No frame runs between this call and the check that WaitHash is empty, so Pause itself has to
  // clear the table; a wait running out cannot do it.
  m.CheckSoundById(3, 5);
  m.Mute();
  // Muting leaves the loop going without sound, whereas Pause below ends it.
  EXPECT_TRUE(device().loopMuted(source->componentId()));
  m.Pause();
  EXPECT_FALSE(device().looping(source->componentId()));
  EXPECT_TRUE(m.WaitHash.empty());
  EXPECT_FALSE(m.isRunning());
  // Drops the plays recorded so far, so the single one expected below can only come from the
  // second Resume.
  device().clear();
  m.UnMute();
  m.Resume();
  ASSERT_EQ(device().played().size(), 1u);
  EXPECT_TRUE(device().played()[0].loop);
  EXPECT_EQ(device().played()[0].clip, MusicManage::DefaultMusicClip());
}

// Reads a little-endian integer of `n` bytes.
uint32_t le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  // Goes from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100. The cast to
  // unsigned char keeps bytes from 0x80 up from being sign-extended over the rest.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

TEST_F(SoundTest, EveryDefaultClipIsABuiltWavFile) {
  const SoundManage s;
  std::vector<std::string> clips;
  for (int id = 1; id <= 19; ++id) clips.push_back(*s.ClipOf(id));
  clips.push_back(MusicManage::DefaultMusicClip());
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    auto path = engine::files::resourcePath(clip);
    ASSERT_TRUE(path);
    auto bytes = engine::files::readFile(*path);
    ASSERT_TRUE(bytes) << path->string();
    const std::string& b = *bytes;
    // 44 bytes is the smallest plain PCM file: 12 for the RIFF header, 24 for the format chunk and
    // 8 for the data chunk's header.
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(b.compare(0, 4, "RIFF"), 0);
    ASSERT_EQ(b.compare(8, 4, "WAVE"), 0);
    // The RIFF size leaves out its own 8 bytes, the id and the size field.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    uint32_t channels = 0, rate = 0, bits = 0, format = 0, dataSize = 0;
    size_t dataAt = 0;
    // Walks the chunks by their sizes, so extra chunks or another order do no harm; the condition
    // keeps the 8-byte chunk header within the file.
    for (size_t at = 12; at + 8 <= b.size();) {
      const std::string id = b.substr(at, 4);
      const uint32_t size = le(b, at + 4, 4);
      // Offsets count from the chunk's id, so its body starts at 8; the byte rate and block align
      // between the sample rate and the bit depth are skipped.
      if (id == "fmt ") {
        format = le(b, at + 8, 2);
        channels = le(b, at + 10, 2);
        rate = le(b, at + 12, 4);
        bits = le(b, at + 22, 2);
      } else if (id == "data") {
        dataAt = at + 8;
        dataSize = size;
      }
      // A chunk of odd size is followed by a padding byte that its size does not count: size 5
      // moves on by 14.
      at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1u) << "PCM";
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16u);
    // Also stops a file without a data chunk, for which the size is still 0.
    ASSERT_GT(dataSize, 0u);
    ASSERT_LE(dataAt + dataSize, b.size());
    int peak = 0;
    for (size_t i = dataAt; i + 1 < dataAt + dataSize; i += 2) {
      // The cast to int16_t brings back the sign, so FF FF counts as -1 and not 65535. Samples of
      // both channels go into the same peak.
      peak = std::max(peak, std::abs(static_cast<int16_t>(le(b, i, 2))));
    }
    EXPECT_GT(peak, 1000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipped";
  }
}

}  // namespace
}  // namespace game::test
