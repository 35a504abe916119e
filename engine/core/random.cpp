/*
 * Turns raw 32-bit draws into bounded integers and reals, and holds one shared generator that
 * starts from the default seed of 1.
 */
#include "engine/core/random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw unbiased.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // For a span of 6, limit is 4294967292, so the top four draws are thrown away.
  uint64_t r;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::value() {
  return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Random& random() {
  static Random instance;
  return instance;
}

}  // namespace engine
