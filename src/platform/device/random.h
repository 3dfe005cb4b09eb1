#pragma once

#include <cstdint>
#include <random>

namespace lumora::platform {

// The app's one random generator. Results depend only on the seed (the same on every
// machine: the range reduction is our own, not the library's distribution).
class Random {
 public:
  explicit Random(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Uniform over lo..hi, both included (lo <= hi; swapped otherwise).
  int uniform_int(int lo, int hi);

  static uint64_t clock_seed();  // the current time in seconds

 private:
  uint64_t seed_ = 0;
  std::mt19937 gen_;
};

}  // namespace lumora::platform
