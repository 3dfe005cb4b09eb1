/*
 * Turns a 64-bit seed into a repeatable series of ints, reducing 32-bit draws to the wanted range.
 */
#include "platform/device/random.h"

#include <ctime>
#include <utility>

namespace lumora::platform {

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  gen_.seed(seq);
}

int Random::uniform_int(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Widened first because hi - lo can overflow an int. The full int range gives 2^32, where one
  // raw draw is enough.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  if (range > 0xffffffffull) return static_cast<int>(lo + static_cast<int64_t>(gen_()));
  // Rejection keeps every value equally likely.
  uint64_t limit = (0x100000000ull / range) * range;
  // For 1..6 limit is 4294967292: the four draws from there up are repeated.
  uint64_t v;
  do v = gen_();
  while (v >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(v % range));
}

uint64_t Random::clock_seed() { return static_cast<uint64_t>(std::time(nullptr)); }

}  // namespace lumora::platform
