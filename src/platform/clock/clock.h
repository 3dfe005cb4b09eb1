#pragma once

#include <cstdint>

namespace lumora::platform {

// Milliseconds since the engine started. Real in a window; virtual headless and in
// tests, where it moves only when told, so timed behaviour is tested without waiting.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t now_ms() const = 0;
  virtual bool is_virtual() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  uint64_t now_ms() const override;
  bool is_virtual() const override { return false; }

 private:
  uint64_t start_;
};

class VirtualClock final : public Clock {
 public:
  uint64_t now_ms() const override { return now_; }
  bool is_virtual() const override { return true; }
  // Only the scheduler moves it, event by event (Engine::advance).
  void set(uint64_t ms) { now_ = ms; }

 private:
  uint64_t now_ = 0;
};

}  // namespace lumora::platform
