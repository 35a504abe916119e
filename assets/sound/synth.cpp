/*
 * Implements the synthesis kit's filter design, reverb, whole-track level tools and WAV output.
 * The track functions change a Track in place, so callers choose the order: rmsDb measures
 * whatever level the last normalize left, and a fade applied before normalize is included in its
 * peak search. Mono tracks still carry two channels here, and normalize, rmsDb and writeWav each
 * average them, so levels are measured on the signal that gets written.
 */
#include "synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace snd {

// Replaces only the coefficients and leaves the sample history alone, so a sweep can call this
// mid-sound without restarting the filter. The clamp caps the frequency at 19845 Hz, below half
// the sample rate; q must not be zero.
void Biquad::set(double freq, double q) {
  freq = std::clamp(freq, 10.0, kRate * 0.45);
  const double w = kTau * freq / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2 * q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind_) {
    case LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case BandPass:  // unity gain at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Peak: {
      // Dividing by 40 gives the square root of the wanted gain, because the centre gain works out
      // as a * a: 6 dB gives a = 1.41 and a gain of about 2.
      const double a = std::pow(10.0, gainDb_ / 40);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

// Room 0 to 1 maps to feedback 0.7 to 0.98, so 0.8 gives 0.924. Feedback must stay below 1 or the
// tail never dies away.
Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * room)), damp_(static_cast<float>(damp * 0.4)) {
  static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int passes[] = {556, 441, 341, 225};
  // Right-channel delays are 23 frames longer, so the two outputs differ although both are fed the
  // same mono sum.
  constexpr int spread = 23;
  for (int n : combs) {
    combL_.push_back({std::vector<float>(static_cast<size_t>(n), 0.f)});
    combR_.push_back({std::vector<float>(static_cast<size_t>(n + spread), 0.f)});
  }
  for (int n : passes) {
    apL_.push_back({std::vector<float>(static_cast<size_t>(n), 0.f)});
    apR_.push_back({std::vector<float>(static_cast<size_t>(n + spread), 0.f)});
  }
}

// Reads the oldest sample before overwriting it, so the delay equals the buffer length. The
// low-pass in the feedback path makes high frequencies fade sooner.
float Reverb::comb(Comb& c, float x) {
  const float y = c.buf[c.i];
  c.store = y * (1 - damp_) + c.store * damp_;
  c.buf[c.i] = x + c.store * feedback_;
  if (++c.i == c.buf.size()) c.i = 0;
  return y;
}

float Reverb::allpass(Allpass& a, float x) {
  const float b = a.buf[a.i];
  a.buf[a.i] = x + b * 0.5f;
  if (++a.i == a.buf.size()) a.i = 0;
  return b - x;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  // The small factor offsets the build-up in the eight summed combs, each reaching 1 / (1 -
  // feedback_) on a steady input, about 13 at room 0.8.
  const float in = (inL + inR) * 0.015f;
  float l = 0, r = 0;
  for (auto& c : combL_) l += comb(c, in);
  for (auto& c : combR_) r += comb(c, in);
  for (auto& a : apL_) l = allpass(a, l);
  for (auto& a : apR_) r = allpass(a, r);
  outL = l;
  outR = r;
}

// The track is never lengthened, so without `loop` any tail beyond the last frame is lost.
void addReverb(Track& t, double wet, double room, double damp, bool loop) {
  Reverb rev(room, damp);
  const size_t n = t.frames();
  std::vector<float> wl(n), wr(n);
  float ol = 0, orr = 0;
  if (loop) {
    // First pass only fills the reverb with the end of the loop.
    for (size_t i = 0; i < n; ++i) rev.process(t.l[i], t.r[i], ol, orr);
  }
  for (size_t i = 0; i < n; ++i) {
    rev.process(t.l[i], t.r[i], ol, orr);
    wl[i] = ol;
    wr[i] = orr;
  }
  const auto w = static_cast<float>(wet);
  for (size_t i = 0; i < n; ++i) {
    t.l[i] += w * wl[i];
    t.r[i] += w * wr[i];
  }
}

void highPass(Track& t, double freq) {
  Biquad hl(Biquad::HighPass, freq, 0.707), hr(Biquad::HighPass, freq, 0.707);
  for (size_t i = 0; i < t.frames(); ++i) {
    t.l[i] = static_cast<float>(hl(t.l[i]));
    t.r[i] = static_cast<float>(hr(t.r[i]));
  }
}

// Sets an absolute peak, whatever the level was before. A silent track returns unchanged, which
// avoids dividing by zero.
void normalize(Track& t, double db) {
  float peak = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    if (t.stereo) {
      peak = std::max({peak, std::abs(t.l[i]), std::abs(t.r[i])});
    } else {
      peak = std::max(peak, std::abs(0.5f * (t.l[i] + t.r[i])));
    }
  }
  if (peak <= 0) return;
  const auto g = static_cast<float>(dbToGain(db) / peak);
  for (size_t i = 0; i < t.frames(); ++i) {
    t.l[i] *= g;
    t.r[i] *= g;
  }
}

double rmsDb(const Track& t) {
  double sum = 0;
  for (size_t i = 0; i < t.frames(); ++i) {
    if (t.stereo) {
      sum += 0.5 * (double(t.l[i]) * t.l[i] + double(t.r[i]) * t.r[i]);
    } else {
      const double m = 0.5 * (double(t.l[i]) + t.r[i]);
      sum += m * m;
    }
  }
  const double mean = t.frames() ? sum / static_cast<double>(t.frames()) : 0;
  return mean > 0 ? 10 * std::log10(mean) : -200;
}

// A zero-length fade skips its loop, so nothing divides by zero. On short tracks the fades may
// overlap and both gains apply.
void fadeEdges(Track& t, double in, double out) {
  const size_t n = t.frames();
  const size_t fi = std::min(n, frameOf(in));
  const size_t fo = std::min(n, frameOf(out));
  for (size_t i = 0; i < fi; ++i) {
    const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fi)));
    t.l[i] *= g;
    t.r[i] *= g;
  }
  for (size_t i = 0; i < fo; ++i) {
    // Reaches exactly zero on the last frame.
    const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fo)));
    t.l[n - 1 - i] *= g;
    t.r[n - 1 - i] *= g;
  }
}

namespace {

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// Clamping first keeps the result within -32767 to 32767, so the cast cannot wrap.
int16_t toPcm(float v) {
  const long s = std::lround(std::clamp(v, -1.f, 1.f) * 32767.f);
  return static_cast<int16_t>(s);
}

}  // namespace

bool writeWav(const Track& t, const std::filesystem::path& file) {
  const uint16_t channels = t.stereo ? 2 : 1;
  const auto dataBytes = static_cast<uint32_t>(t.frames() * channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size excludes its own first 8 bytes: 44 header bytes less 8 is 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kRate);
  put32(out, kRate * channels * 2u);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (size_t i = 0; i < t.frames(); ++i) {
    if (t.stereo) {
      put16(out, static_cast<uint16_t>(toPcm(t.l[i])));
      put16(out, static_cast<uint16_t>(toPcm(t.r[i])));
    } else {
      put16(out, static_cast<uint16_t>(toPcm(0.5f * (t.l[i] + t.r[i]))));
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Writing under a temporary name means a reported write failure leaves any earlier clip in
  // place.
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", tmp.string().c_str());
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::fprintf(stderr, "sound_gen: cannot rename to %s: %s\n", file.string().c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace snd
