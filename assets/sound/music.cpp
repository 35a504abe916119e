// The background music: 16 bars at 105 beats a minute (36.6 s), calm and watery: a soft pad,
// marimba arpeggios, a gentle bass, a light shaker and a few bubbles. Every note that rings
// past the end wraps to the start, and the reverb runs over the loop twice, so the file loops
// without a seam.
#include <algorithm>
#include <array>

#include "registry.h"
#include "voices.h"

namespace snd {
namespace {

constexpr double kBeat = 60.0 / 105.0;  // 25200 frames exactly
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Chord {
  std::array<int, 4> pad;  // voicing around middle C
  int bass;
};

// Two bars each: Fmaj7, Am7, Bbmaj7, C7sus4, then Dm9, Bbmaj7, Gm7, C7sus4 back to the top.
constexpr std::array<Chord, 8> kChords = {{
    {{53, 57, 60, 64}, 41},
    {{55, 57, 60, 64}, 45},
    {{57, 58, 62, 65}, 46},
    {{55, 58, 60, 65}, 48},
    {{57, 60, 64, 65}, 38},
    {{57, 58, 62, 65}, 46},
    {{55, 58, 62, 65}, 43},
    {{55, 58, 60, 65}, 48},
}};

// One cycle of a soft saw (harmonics falling fast), read with linear interpolation.
class SoftSaw {
 public:
  SoftSaw() {
    for (size_t i = 0; i < table_.size(); ++i) {
      double v = 0;
      for (int n = 1; n <= 10; ++n) {
        v += std::sin(kTau * n * static_cast<double>(i) / static_cast<double>(table_.size())) / std::pow(n, 1.7);
      }
      table_[i] = v;
    }
  }
  double operator()(double phase) const {  // phase in cycles
    const double p = (phase - std::floor(phase)) * static_cast<double>(table_.size());
    const auto i = static_cast<size_t>(p);
    const double frac = p - static_cast<double>(i);
    return table_[i % table_.size()] * (1 - frac) + table_[(i + 1) % table_.size()] * frac;
  }

 private:
  std::array<double, 2048> table_{};
};

void padNote(Track& t, const SoftSaw& saw, double start, double length, int midi, double amp, double pan) {
  const double release = 1.2;
  const size_t first = frameOf(start);
  const size_t count = frameOf(length + release);
  const double f = midiHz(midi);
  const double fa = f * std::pow(2.0, 6 / 1200.0);
  const double fb = f * std::pow(2.0, -6 / 1200.0);
  OnePoleLP lp(1400);
  for (size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double v = saw(fa * s) + saw(fb * s + 0.37);
    t.add(first + i, amp * lp(v) * gate(s, 0.9, length, release), pan, true);
  }
}

void bassNote(Track& t, double start, double length, int midi, double amp) {
  const size_t first = frameOf(start);
  const size_t count = frameOf(length + 0.1);
  const double w = kTau * midiHz(midi) / kRate;
  for (size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double n = static_cast<double>(i);
    const double v = std::sin(w * n) + 0.25 * std::sin(2 * w * n) + 0.08 * std::sin(3 * w * n);
    t.add(first + i, amp * v * pluck(s, 0.006, 0.45) * gate(s, 0, length, 0.1), 0, true);
  }
}

// A rising blip, as a bubble sounds.
void bubble(Track& t, double start, double hz, double amp, double pan) {
  const size_t first = frameOf(start);
  double phase = 0;
  for (size_t i = 0; i < frameOf(0.12); ++i) {
    const double s = static_cast<double>(i) / kRate;
    phase += kTau * hz * (1 + 6 * s) / kRate;
    t.add(first + i, amp * std::sin(phase) * pluck(s, 0.002, 0.025), pan, true);
  }
}

Track music() {
  Track t(kBars * kBar, true);
  Rng rng(2024);
  const SoftSaw saw;

  for (int c = 0; c < 8; ++c) {
    const Chord& chord = kChords[static_cast<size_t>(c)];
    const double at = 2 * c * kBar;
    const double pans[] = {-0.5, -0.15, 0.15, 0.5};
    for (size_t v = 0; v < 4; ++v) padNote(t, saw, at, 2 * kBar - 0.3, chord.pad[v], 0.05, pans[v]);
  }

  // Marimba arpeggios on an eighth-note grid, two alternating rhythms.
  static constexpr std::array<std::array<bool, 8>, 2> rhythm = {{
      {true, false, false, true, false, true, true, false},
      {true, false, true, false, true, false, false, true},
  }};
  int tone = 0;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<size_t>(bar / 2)];
    for (int slot = 0; slot < 8; ++slot) {
      if (!rhythm[static_cast<size_t>(bar % 2)][static_cast<size_t>(slot)]) continue;
      tone = std::clamp(tone + (rng.below(3) == 0 ? -1 : 1), 0, 5);
      if (tone == 5) tone = 2;
      const int note = chord.pad[static_cast<size_t>(tone % 4)] + 12 * (1 + tone / 4);
      const double at = bar * kBar + slot * kBeat / 2;
      marimba(t, at, midiHz(note), rng.range(0.16, 0.24), 0.3, slot % 2 ? 0.3 : -0.3, true);
    }
    // In the second half a soft bell answers on the first beat of each bar.
    if (bar >= 8) bell(t, bar * kBar + kBeat, midiHz(chord.pad[3] + 24), 0.05, 0.5, 0.4, 0.4, true);
  }

  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kChords[static_cast<size_t>(bar / 2)].bass;
    const double at = bar * kBar;
    bassNote(t, at, 1.4 * kBeat, root, 0.22);
    bassNote(t, at + 1.5 * kBeat, 0.45 * kBeat, root, 0.16);
    bassNote(t, at + 3 * kBeat, 0.9 * kBeat, root + 7, 0.18);
  }

  for (int e = 0; e < kBars * 8; ++e) {
    const double amp = e % 2 ? 0.05 : 0.03;
    grain(t, rng, e * kBeat / 2, 0.025, 8000, 0.8, amp, 0.2, true);
  }

  for (int k = 0; k < 10; ++k) {
    const double at = rng.range(0, kBars * kBar);
    const int count = 2 + rng.below(3);
    const double pan = rng.range(-0.8, 0.8);
    for (int b = 0; b < count; ++b) bubble(t, at + 0.07 * b, rng.range(600, 1400), 0.06, pan);
  }

  addReverb(t, 0.35, 0.85, 0.4, true);
  normalize(t, -10);
  return t;
}

const Register r_music("sound/music.wav", music);

}  // namespace
}  // namespace snd
