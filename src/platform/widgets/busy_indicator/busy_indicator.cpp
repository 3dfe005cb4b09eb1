#include "platform/widgets/busy_indicator/busy_indicator.h"

#include <cmath>
#include <numbers>

#include "platform/loop/engine.h"

namespace lumora::platform {
namespace {

constexpr int kDots = 12;
constexpr int kStepMs = 80;  // one turn a little under a second
constexpr float kSize = 76;  // the dark square
constexpr float kRing = 17;  // radius of the ring of dot centres
constexpr float kDot = 6;    // dot diameter
constexpr const char* kName = "busy_indicator";

}  // namespace

BusyIndicator::BusyIndicator(Engine& engine) {
  set_size(kSize, kSize);
  spin_ = engine.every(kStepMs, [this] {
    phase_ = (phase_ + 1) % kDots;
    invalidate();
  });
}

void BusyIndicator::paint(Painter& painter, Vec2 origin, float opacity) const {
  RectF b = bounds();
  RectF box{origin.x + b.x, origin.y + b.y, b.w, b.h};
  painter.round_rect(box, 12, Color{30, 30, 30, 190}, colors::transparent, 0, opacity);
  Vec2 c = box.centre();
  for (int i = 0; i < kDots; ++i) {
    // Clockwise from the top; the dots behind the brightest one fade out.
    double angle = 2 * std::numbers::pi * i / kDots;
    float dx = static_cast<float>(std::sin(angle)) * kRing;
    float dy = static_cast<float>(-std::cos(angle)) * kRing;
    int behind = (phase_ - i + kDots) % kDots;
    float a = 1.f - 0.8f * static_cast<float>(behind) / kDots;
    painter.round_rect({c.x + dx - kDot / 2, c.y + dy - kDot / 2, kDot, kDot}, kDot / 2, colors::white,
                       colors::transparent, 0, opacity * a);
  }
  Group::paint(painter, origin, opacity);
}

void set_busy(Engine& engine, bool on) {
  Group& layer = engine.blocking_layer();
  Node* existing = layer.find(kName);
  if (on && !existing) {
    // While the blocking layer shows anything, no touch reaches what lies under it.
    const Metrics& m = engine.metrics();
    auto& spinner = layer.add<BusyIndicator>(engine);
    spinner.name = kName;
    spinner.set_position(static_cast<float>(m.content_w) / 2, static_cast<float>(m.content_h) / 2);
  } else if (!on && existing) {
    layer.remove(*existing);
  }
  engine.invalidate();
}

bool busy(Engine& engine) { return engine.blocking_layer().find(kName) != nullptr; }

}  // namespace lumora::platform
