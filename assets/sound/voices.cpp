/*
 * Synthesises single notes by adding samples, frame by frame, into a caller's Track from the frame
 * that matches `start`. The struck voices sum decaying sine partials, the FM voice shifts one
 * sine's phase with another, the brass sums harmonics of a moving pitch, and the grain filters
 * noise. The grain also draws from the caller's Rng, so the order of calls affects which noise
 * each grain gets.
 */
#include "voices.h"

#include <algorithm>
#include <array>

namespace snd {

void bell(Track& t, double start, double hz, double amp, double decay, double pan, double bright, bool wrap) {
  static constexpr std::array<double, 5> ratio = {1.0, 2.0, 2.76, 4.07, 5.43};
  static constexpr std::array<double, 5> level = {1.0, 0.45, 0.35, 0.2, 0.12};
  static constexpr std::array<double, 5> life = {1.0, 0.6, 0.45, 0.3, 0.2};
  const size_t first = frameOf(start);
  for (size_t k = 0; k < ratio.size(); ++k) {
    // Each partial only as long as it is audible.
    const size_t count = frameOf(decay * life[k] * 6 + 0.002);
    const double f = hz * ratio[k];
    // A partial near or above half the sample rate would fold back as a false lower tone, so it is
    // dropped. The top partial of a 4000 Hz bell would lie at 21720 Hz.
    if (f > kRate * 0.45) continue;
    // The fundamental keeps its level whatever `bright` is; at 0 it sounds alone.
    const double a = amp * level[k] * (k == 0 ? 1.0 : bright);
    const double w = kTau * f / kRate;
    for (size_t i = 0; i < count; ++i) {
      const double s = static_cast<double>(i) / kRate;
      t.add(first + i, a * std::sin(w * static_cast<double>(i)) * pluck(s, 0.0015, decay * life[k]), pan, wrap);
    }
  }
}

void marimba(Track& t, double start, double hz, double amp, double decay, double pan, bool wrap) {
  static constexpr std::array<double, 3> ratio = {1.0, 3.93, 9.2};
  static constexpr std::array<double, 3> level = {1.0, 0.3, 0.08};
  static constexpr std::array<double, 3> life = {1.0, 0.3, 0.1};
  const size_t first = frameOf(start);
  for (size_t k = 0; k < ratio.size(); ++k) {
    // Each partial only as long as it is audible.
    const size_t count = frameOf(decay * life[k] * 6 + 0.002);
    const double f = hz * ratio[k];
    if (f > kRate * 0.45) continue;
    const double w = kTau * f / kRate;
    for (size_t i = 0; i < count; ++i) {
      const double s = static_cast<double>(i) / kRate;
      t.add(first + i, amp * level[k] * std::sin(w * static_cast<double>(i)) * pluck(s, 0.002, decay * life[k]), pan,
            wrap);
    }
  }
  // The knock: a short low burst a fifth under the note.
  const double wk = kTau * hz * 0.5 / kRate;
  // The knock has its own fixed 30 ms length, independent of `decay`, and runs at half of `hz`:
  // 220 Hz for a 440 Hz note.
  for (size_t i = 0; i < frameOf(0.03); ++i) {
    const double s = static_cast<double>(i) / kRate;
    t.add(first + i, amp * 0.25 * std::sin(wk * static_cast<double>(i)) * pluck(s, 0.001, 0.006), pan, wrap);
  }
}

void fmPluck(Track& t, double start, double hz, double amp, double decay, double index, double pan) {
  const size_t first = frameOf(start);
  const size_t count = frameOf(decay * 6);
  const double wc = kTau * hz / kRate;
  const double wm = 2 * wc;
  for (size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double n = static_cast<double>(i);
    // The modulation depth fades on half the note's decay time, so the overtones die before the
    // note does.
    const double mod = index * expDecay(s, decay * 0.5) * std::sin(wm * n);
    t.add(first + i, amp * std::sin(wc * n + mod) * pluck(s, 0.002, decay), pan);
  }
}

void brass(Track& t, double start, double length, double midi, double amp, double pan, double bright,
           double bendSemis) {
  const double release = 0.12;
  const size_t first = frameOf(start);
  const size_t count = frameOf(length + release);
  const double base = midiHz(midi);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double vib = 1 + 0.006 * std::min(1.0, s / 0.35) * std::sin(kTau * 5.5 * s);
    const double bend = bendSemis == 0 ? 1 : std::pow(2.0, bendSemis * std::min(1.0, s / length) / 12);
    const double f = base * vib * bend;
    // The phase is accumulated because f changes every frame; computing it as frequency times time
    // would make the pitch changes distort the wave.
    phase += kTau * f / kRate;
    // Opens fast on the attack, then settles: the brass "blat".
    const double open = bright * (0.55 + 0.45 * expDecay(s, 0.08));
    double v = 0;
    // Harmonics stop at 12 or below 12 kHz, whichever comes first: a 2000 Hz note gets five.
    for (int n = 1; n <= 12 && f * n < 12000; ++n) {
      // The first harmonic weighs 1 however open the tone is. The second weighs about 0.42 at open
      // = 1 and 0.37 at 0.55.
      const double weight = std::exp(-(n - 1) / (0.6 + 5 * open)) / n;
      v += weight * std::sin(phase * n);
    }
    t.add(first + i, amp * v * gate(s, 0.03, length, release), pan);
  }
}

void grain(Track& t, Rng& rng, double start, double length, double centre, double q, double amp, double pan,
           bool wrap) {
  // One filter serves the whole grain, because its output depends on earlier samples.
  Biquad bp(Biquad::BandPass, centre, q);
  const size_t first = frameOf(start);
  const size_t count = frameOf(length * 4);
  for (size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / kRate;
    t.add(first + i, amp * bp(rng.noise()) * pluck(s, 0.0005, length), pan, wrap);
  }
}

}  // namespace snd
