/*
 * Counts milliseconds on the steady clock from the construction of RealClock, so changes to the
 * system's wall time do not affect it.
 */
#include "platform/clock/clock.h"

#include <chrono>

namespace lumora::platform {
namespace {
uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

RealClock::RealClock() : start_(steady_ms()) {}
uint64_t RealClock::now_ms() const { return steady_ms() - start_; }

}  // namespace lumora::platform
