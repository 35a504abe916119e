// The sound effects, one function per clip. Effects peak near -3 dBFS; clicks at the ends are
// avoided with short fades.
#include <array>

#include "registry.h"
#include "voices.h"

namespace snd {
namespace {

constexpr double kRmsCeilingDb = -14;

// Finishing touches every effect gets. Sustained sounds would be far louder than short ones at
// the same peak, so the level is also capped by RMS.
Track finish(Track t, double peakDb, double fadeOut = 0.015, double fadeIn = 0.001) {
  highPass(t, 30);
  fadeEdges(t, fadeIn, fadeOut);
  normalize(t, peakDb);
  const double rms = rmsDb(t);
  if (rms > kRmsCeilingDb) normalize(t, peakDb - (rms - kRmsCeilingDb));
  return t;
}

// A soft click: a short high blip over a small body, with a tiny tick on top.
Track button() {
  Track t(0.09, false);
  Rng rng(101);
  Biquad bp(Biquad::BandPass, 3500, 1.5);
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    double v = std::sin(kTau * 1250 * s) * pluck(s, 0.0008, 0.012);
    v += 0.6 * std::sin(kTau * 420 * s) * pluck(s, 0.001, 0.02);
    v += 0.7 * bp(rng.noise()) * expDecay(s, 0.003);
    t.add(i, v);
  }
  return finish(std::move(t), -5, 0.01);
}

// A dull knock, as on a closed wooden door: a low body dropping in pitch under a muffled thud,
// nothing bright in it, so it never sounds like a button's click.
Track locked() {
  Track t(0.22, false);
  Rng rng(117);
  Biquad low(Biquad::LowPass, 420, 0.8);
  double phase = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    phase += kTau * (150 - 60 * std::min(s / 0.12, 1.0)) / kRate;
    double v = std::sin(phase) * pluck(s, 0.002, 0.07);
    v += 0.5 * std::sin(kTau * 95 * s) * pluck(s, 0.003, 0.1);
    v += 0.8 * low(rng.noise()) * expDecay(s, 0.012);
    t.add(i, v);
  }
  return finish(std::move(t), -6, 0.03);
}

// A rising shimmer: a detuned cluster gliding up two octaves, with sparkles climbing along.
Track levelBegin() {
  Track t(1.5, true);
  Rng rng(202);
  const double pans[] = {-0.6, -0.3, 0, 0.3, 0.6};
  const double cents[] = {-9, -4, 0, 5, 10};
  for (int v = 0; v < 5; ++v) {
    double phase = 0;
    const double f0 = 330 * std::pow(2.0, cents[v] / 1200) * (v % 2 ? 1.5 : 1.0);
    for (size_t i = 0; i < t.frames(); ++i) {
      const double s = static_cast<double>(i) / kRate;
      const double f = f0 * std::pow(2.0, 2 * std::min(s, 1.1) / 1.1);
      phase += kTau * f / kRate;
      const double env = gate(s, 0.6, 0.75, 0.6) * (0.8 + 0.2 * std::sin(kTau * 9 * s));
      t.add(i, 0.12 * std::sin(phase) * env, pans[v]);
    }
  }
  static constexpr int pent[] = {0, 2, 4, 7, 9};
  for (int k = 0; k < 36; ++k) {
    const double at = 0.08 + 1.0 * k / 36.0 + rng.range(0, 0.02);
    const double note = 79 + 14 * at + pent[rng.below(5)];
    bell(t, at, midiHz(note), 0.06 + 0.08 * at, 0.12, rng.range(-0.8, 0.8), 0.5);
  }
  addReverb(t, 0.4, 0.8, 0.3);
  return finish(std::move(t), -3, 0.2);
}

// A bright chime: a bell fifth and its octave, struck one after another.
Track levelShow() {
  Track t(1.7, true);
  bell(t, 0.0, midiHz(84), 0.5, 0.5, -0.2, 0.8);
  bell(t, 0.09, midiHz(91), 0.45, 0.5, 0.2, 0.8);
  bell(t, 0.18, midiHz(96), 0.3, 0.45, 0, 0.9);
  addReverb(t, 0.3, 0.75, 0.4);
  return finish(std::move(t), -3, 0.2);
}

// A whoosh-pop: a falling pop for the launch and a band of air sweeping up behind it.
Track shoot() {
  Track t(0.3, false);
  Rng rng(404);
  Biquad bp(Biquad::BandPass, 400, 3);
  double phase = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double f = 260 + 840 * expDecay(s, 0.012);
    phase += kTau * f / kRate;
    double v = std::sin(phase) * pluck(s, 0.001, 0.03);
    if (i % 32 == 0) bp.set(400 * std::pow(10.0, std::min(s, 0.2) / 0.2), 3);
    v += 1.4 * bp(rng.noise()) * pluck(s, 0.04, 0.07);
    t.add(i, v);
  }
  return finish(std::move(t), -3, 0.03);
}

// A wooden thump: a low knock and the quick modes of a wooden block.
Track hit() {
  Track t(0.25, false);
  Rng rng(505);
  OnePoleLP lp(4000);
  double phase = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double f = 150 + 90 * expDecay(s, 0.01);
    phase += kTau * f / kRate;
    double v = std::sin(phase) * pluck(s, 0.001, 0.05);
    v += 0.5 * std::sin(kTau * 620 * s) * pluck(s, 0.0005, 0.035);
    v += 0.3 * std::sin(kTau * 1480 * s) * pluck(s, 0.0005, 0.018);
    v += 0.15 * std::sin(kTau * 2350 * s) * pluck(s, 0.0005, 0.01);
    v += 0.4 * lp(rng.noise()) * expDecay(s, 0.002);
    t.add(i, v);
  }
  return finish(std::move(t), -3, 0.03);
}

// A crunch: a dense burst of crackles thinning out, with glassy ticks of breaking marbles.
Track crush() {
  Track t(0.5, true);
  Rng rng(606);
  OnePoleLP lp(1200);
  for (size_t i = 0; i < frameOf(0.3); ++i) {
    const double s = static_cast<double>(i) / kRate;
    t.add(i, 0.5 * lp(rng.noise()) * pluck(s, 0.002, 0.06));
  }
  for (int k = 0; k < 70; ++k) {
    const double u = rng.uniform();
    const double at = 0.33 * u * u;
    grain(t, rng, at, rng.range(0.002, 0.007), rng.range(1500, 6000), 3, rng.range(0.4, 1.0) * (1 - u * 0.7),
          rng.range(-0.7, 0.7));
  }
  for (int k = 0; k < 12; ++k) {
    const double at = rng.range(0, 0.25);
    const double f = rng.range(2500, 5000);
    const size_t first = frameOf(at);
    const double pan = rng.range(-0.6, 0.6);
    for (size_t i = 0; i < frameOf(0.06); ++i) {
      const double s = static_cast<double>(i) / kRate;
      t.add(first + i, 0.2 * std::sin(kTau * f * s) * pluck(s, 0.0005, 0.01), pan);
    }
  }
  return finish(std::move(t), -3, 0.05);
}

// The combo series: one arpeggio in the same FM timbre, each step higher and brighter.
Track combo(int step) {
  static constexpr int root[] = {0, 2, 4, 7, 9};
  Track t(0.85, true);
  const double base = 72 + root[step];
  const double index = 0.8 + 0.4 * step;
  const double notes[] = {0, 4, 7, 12};
  const double pans[] = {-0.3, -0.1, 0.1, 0.3};
  for (int n = 0; n < 4; ++n) {
    fmPluck(t, 0.05 * n, midiHz(base + notes[n]), n == 3 ? 0.5 : 0.35, n == 3 ? 0.28 : 0.18, index, pans[n]);
  }
  addReverb(t, 0.25, 0.6, 0.4);
  return finish(std::move(t), -3, 0.15);
}
Track combo1() { return combo(0); }
Track combo2() { return combo(1); }
Track combo3() { return combo(2); }
Track combo4() { return combo(3); }
Track combo5() { return combo(4); }

// A fanfare: a quick climb to a held major chord over a timpani stroke and a few sparkles.
Track levelCompleted() {
  Track t(2.3, true);
  brass(t, 0.00, 0.11, 67, 0.25, -0.2, 0.9);
  brass(t, 0.13, 0.11, 72, 0.25, 0.0, 0.9);
  brass(t, 0.26, 0.11, 76, 0.25, 0.2, 0.9);
  brass(t, 0.39, 0.30, 79, 0.28, 0.0, 1.0);
  const double chord[] = {60, 67, 72, 76, 79, 84};
  const double pans[] = {0, -0.4, 0.4, -0.2, 0.2, 0};
  for (int n = 0; n < 6; ++n) brass(t, 0.75, 1.15, chord[n], n == 0 ? 0.22 : 0.16, pans[n], 0.8);
  for (size_t i = 0; i < frameOf(1.2); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double f = 65 + 30 * expDecay(s, 0.03);
    t.add(frameOf(0.75) + i, 0.5 * std::sin(kTau * f * s) * pluck(s, 0.003, 0.35));
  }
  Rng rng(1212);
  for (int k = 0; k < 10; ++k) {
    bell(t, 0.78 + 0.08 * k, midiHz(96 + 2 * (k % 5) + rng.below(2)), 0.05, 0.15, rng.range(-0.7, 0.7), 0.6);
  }
  addReverb(t, 0.3, 0.8, 0.35);
  return finish(std::move(t), -3, 0.25);
}

// A warning: two alternating tones, soft-edged so they call without stabbing.
Track warn() {
  Track t(0.62, false);
  for (int seg = 0; seg < 4; ++seg) {
    const double f = seg % 2 == 0 ? 880 : 660;
    const size_t first = frameOf(0.15 * seg);
    for (size_t i = 0; i < frameOf(0.15); ++i) {
      const double s = static_cast<double>(i) / kRate;
      const double v = std::sin(kTau * f * s) + 0.3 * std::sin(kTau * 3 * f * s) + 0.12 * std::sin(kTau * 5 * f * s);
      t.add(first + i, v * gate(s, 0.008, 0.128, 0.012));
    }
  }
  return finish(std::move(t), -3);
}

// A sad phrase: four falling notes, the last one sagging further.
Track lost() {
  Track t(2.0, true);
  brass(t, 0.00, 0.30, 67, 0.3, -0.1, 0.35);
  brass(t, 0.36, 0.30, 66, 0.3, 0.0, 0.33);
  brass(t, 0.72, 0.30, 65, 0.3, 0.1, 0.31);
  brass(t, 1.08, 0.65, 64, 0.32, 0.0, 0.3, -1.0);
  brass(t, 1.08, 0.65, 52, 0.12, 0.0, 0.2, -1.0);
  addReverb(t, 0.25, 0.7, 0.5);
  return finish(std::move(t), -3, 0.12);
}

// A boom: a dropping low thump, a bright blast that closes fast, and a long rumble.
Track bomb() {
  Track t(1.7, true);
  Rng rng(1515);
  Biquad blast(Biquad::LowPass, 6000, 0.7);
  OnePoleLP rumbleL(120), rumbleR(120);
  double brownL = 0, brownR = 0, phase = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double f = 40 + 100 * expDecay(s, 0.08);
    phase += kTau * f / kRate;
    const double thump = std::sin(phase) * pluck(s, 0.002, 0.35);
    if (i % 32 == 0) blast.set(200 + 6000 * expDecay(s, 0.05), 0.7);
    const double b = 0.8 * blast(rng.noise()) * pluck(s, 0.001, 0.12);
    brownL = 0.995 * brownL + 0.1 * rng.noise();
    brownR = 0.995 * brownR + 0.1 * rng.noise();
    const double env = pluck(s, 0.05, 0.5);
    const double l = std::tanh(1.5 * (thump + b + 0.7 * rumbleL(brownL) * env));
    const double r = std::tanh(1.5 * (thump + b + 0.7 * rumbleR(brownR) * env));
    t.l[i] += static_cast<float>(l);
    t.r[i] += static_cast<float>(r);
  }
  addReverb(t, 0.15, 0.9, 0.5);
  return finish(std::move(t), -3, 0.3);
}

// A rewinding zip: a buzzing tape-like saw racing upward through an opening band-pass.
Track back() {
  Track t(0.65, false);
  Rng rng(1616);
  Biquad bp(Biquad::BandPass, 800, 0.9);
  Biquad air(Biquad::BandPass, 2000, 1.5);
  double phase = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double f = 60 * std::pow(15.0, std::min(s, 0.55) / 0.55);
    phase += kTau * f / kRate;
    if (i % 32 == 0) {
      bp.set(800 * std::pow(6.0, std::min(s, 0.55) / 0.55), 0.9);
      air.set(2000 + 5000 * s, 1.5);
    }
    double saw = 0;
    for (int n = 1; n * f < 9000 && n <= 150; ++n) saw += std::sin(phase * n) / n;
    const double flutter = 0.75 + 0.25 * std::sin(kTau * 28 * s);
    const double v = (bp(saw) + 0.4 * air(rng.noise())) * flutter;
    t.add(i, v * gate(s, 0.02, 0.52, 0.1));
  }
  return finish(std::move(t), -3, 0.02);
}

// A ticking clock, slowing down: tick, tock, tick, tock with widening gaps.
Track clock() {
  Track t(1.1, false);
  Rng rng(1717);
  const double at[] = {0.0, 0.22, 0.47, 0.76};
  for (int k = 0; k < 4; ++k) {
    const bool tick = k % 2 == 0;
    const double modes[] = {tick ? 3200.0 : 2100.0, tick ? 4700.0 : 3300.0, 900};
    const double levels[] = {0.6, 0.35, 0.2};
    const double lives[] = {0.012, 0.008, 0.05};
    const size_t first = frameOf(at[k]);
    for (int m = 0; m < 3; ++m) {
      for (size_t i = 0; i < frameOf(0.25); ++i) {
        const double s = static_cast<double>(i) / kRate;
        t.add(first + i, (1 - 0.1 * k) * levels[m] * std::sin(kTau * modes[m] * s) * pluck(s, 0.0003, lives[m]));
      }
    }
    grain(t, rng, at[k], 0.0015, tick ? 5000 : 3500, 2, 0.8 * (1 - 0.1 * k), 0);
  }
  return finish(std::move(t), -3, 0.05);
}

// A sparkling jingle: a fast bell arpeggio up two octaves in a shower of glitter.
Track newRecord() {
  Track t(1.6, true);
  Rng rng(1818);
  const double notes[] = {84, 88, 91, 96, 100, 103};
  for (int n = 0; n < 6; ++n) {
    bell(t, 0.065 * n, midiHz(notes[n]), 0.3, n == 5 ? 0.45 : 0.25, -0.5 + 0.2 * n, 0.7);
  }
  for (int k = 0; k < 40; ++k) {
    const double at = rng.range(0.05, 1.0);
    bell(t, at, rng.range(2500, 7000), 0.08 * (1.1 - at), 0.05, rng.range(-0.9, 0.9), 0.3);
  }
  addReverb(t, 0.35, 0.8, 0.3);
  return finish(std::move(t), -3, 0.2);
}

// A coin ding: a short grace note into a ringing metallic tone.
Track coin() {
  Track t(0.6, true);
  const double notes[] = {83, 88};
  const double starts[] = {0, 0.065};
  const double lives[] = {0.04, 0.22};
  for (int n = 0; n < 2; ++n) {
    const double f = midiHz(notes[n]);
    const size_t first = frameOf(starts[n]);
    for (size_t i = 0; first + i < t.frames(); ++i) {
      const double s = static_cast<double>(i) / kRate;
      double v = std::sin(kTau * f * s) + 0.3 * std::sin(kTau * 2 * f * s) + 0.15 * std::sin(kTau * 3.01 * f * s);
      v *= pluck(s, 0.001, lives[n]);
      v += 0.2 * std::sin(kTau * 4.2 * f * s) * pluck(s, 0.001, 0.02);
      // The grace note stops where the main note starts.
      if (n == 0) v *= gate(s, 0, 0.055, 0.01);
      t.add(first + i, 0.5 * v);
    }
  }
  addReverb(t, 0.15, 0.5, 0.5);
  return finish(std::move(t), -3, 0.08);
}

const Register r_button("sound/button.wav", button);
const Register r_locked("sound/locked.wav", locked);
const Register r_level_begin("sound/level_begin.wav", levelBegin);
const Register r_level_show("sound/level_show.wav", levelShow);
const Register r_shoot("sound/shoot.wav", shoot);
const Register r_hit("sound/hit.wav", hit);
const Register r_crush("sound/crush.wav", crush);
const Register r_combo_1("sound/combo_1.wav", combo1);
const Register r_combo_2("sound/combo_2.wav", combo2);
const Register r_combo_3("sound/combo_3.wav", combo3);
const Register r_combo_4("sound/combo_4.wav", combo4);
const Register r_combo_5("sound/combo_5.wav", combo5);
const Register r_level_completed("sound/level_completed.wav", levelCompleted);
const Register r_warn("sound/warn.wav", warn);
const Register r_lost("sound/lost.wav", lost);
const Register r_bomb("sound/bomb.wav", bomb);
const Register r_back("sound/back.wav", back);
const Register r_clock("sound/clock.wav", clock);
const Register r_new_record("sound/new_record.wav", newRecord);
const Register r_coin("sound/coin.wav", coin);

}  // namespace
}  // namespace snd
