#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable generator with the engine's range rules: integer ranges leave out the top value,
// real ranges include both ends. Draws are computed here, not by the standard distributions,
// so a seed replays the same on every standard library.
class Random {
 public:
  explicit Random(uint32_t seed = 1) { seed_(seed); }
  void seed(uint32_t s) { seed_(s); }
  // min inclusive, max exclusive; max <= min gives min.
  int range(int min, int max);
  // Both ends inclusive.
  float range(float min, float max);
  // 0 to 1 inclusive.
  float value();

 private:
  void seed_(uint32_t s) { gen_.seed(s); }
  std::mt19937 gen_;
};

// The generator the game's rules draw from.
Random& random();

}  // namespace engine
