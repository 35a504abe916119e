// Small synthesis kit for sound_gen: stereo float tracks, oscillators, envelopes, filters,
// a reverb and a 16-bit WAV writer. Standard library only; every random value comes from a
// fixed-seed generator so the files are the same on every build.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline size_t frameOf(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// splitmix64: tiny, fast, and good enough for noise.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uniform(); }
  double noise() { return 2 * uniform() - 1; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

// Two channels while rendering; `stereo` decides what the file gets (mono is their average).
struct Track {
  Track(double seconds, bool stereoOut) : l(frameOf(seconds), 0.f), r(frameOf(seconds), 0.f), stereo(stereoOut) {}
  size_t frames() const { return l.size(); }
  double seconds() const { return static_cast<double>(frames()) / kRate; }
  // Constant-power pan, -1 left to +1 right. Writes past the end are dropped, or wrap when
  // `wrap` is set (for loops).
  void add(size_t frame, double v, double pan = 0, bool wrap = false) {
    if (frame >= frames()) {
      if (!wrap) return;
      frame %= frames();
    }
    if (pan != pan_) {  // notes keep one pan, so the gains are worth remembering
      pan_ = pan;
      const double a = (pan + 1) * kPi / 4;
      gainL_ = std::cos(a) * std::sqrt(2.0);
      gainR_ = std::sin(a) * std::sqrt(2.0);
    }
    l[frame] += static_cast<float>(v * gainL_);
    r[frame] += static_cast<float>(v * gainR_);
  }
  void mix(const Track& other, double gain, size_t at = 0) {
    for (size_t i = 0; i < other.frames() && at + i < frames(); ++i) {
      l[at + i] += static_cast<float>(other.l[i] * gain);
      r[at + i] += static_cast<float>(other.r[i] * gain);
    }
  }
  std::vector<float> l, r;
  bool stereo;

 private:
  double pan_ = 0, gainL_ = 1, gainR_ = 1;
};

// Envelopes, t in seconds from the note start.
inline double expDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// Raised-cosine attack, then exponential decay: no click at the start.
inline double pluck(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1 until `length`, release; all raised-cosine.
inline double gate(double t, double attack, double length, double release) {
  if (t < 0 || t > length + release) return 0;
  double a = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1;
  if (t > length) a *= 0.5 + 0.5 * std::cos(kPi * (t - length) / release);
  return a;
}

// RBJ biquad; coefficients may be changed while running (sweeps).
class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass, Peak };
  Biquad(Kind kind, double freq, double q, double gainDb = 0) : kind_(kind), gainDb_(gainDb) { set(freq, q); }
  void set(double freq, double q);
  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  double gainDb_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePoleLP {
 public:
  explicit OnePoleLP(double freq) { set(freq); }
  void set(double freq) { k_ = 1 - std::exp(-kTau * freq / kRate); }
  double operator()(double x) { return y_ += k_ * (x - y_); }

 private:
  double k_ = 1, y_ = 0;
};

// Schroeder-Moorer reverb: eight damped combs and four allpasses per channel.
class Reverb {
 public:
  Reverb(double room, double damp);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
  };
  float comb(Comb& c, float x);
  static float allpass(Allpass& a, float x);
  float feedback_, damp_;
  std::vector<Comb> combL_, combR_;
  std::vector<Allpass> apL_, apR_;
};

// Adds `wet` reverb to the track. With `loop`, the tail wraps to the start so a looping file
// has no seam: the track is run through twice and the second pass kept.
void addReverb(Track& t, double wet, double room, double damp, bool loop = false);
// Removes DC and rumble below `freq`.
void highPass(Track& t, double freq);
// Scales so the louder channel peaks at `db` dBFS.
void normalize(Track& t, double db);
// RMS level of the whole track in dBFS (of what the file will hold: mono is the average).
double rmsDb(const Track& t);
// Raised-cosine fades at both ends, in seconds.
void fadeEdges(Track& t, double in, double out);
// 16-bit PCM WAV, mono or stereo as the track says. False (and a message) on failure.
bool writeWav(const Track& t, const std::filesystem::path& file);

}  // namespace snd
