/*
 * Imitates an ad network under manual control: the app's calls are noted as text in `calls`, and
 * the report and finish methods play the network's part by setting flags and firing events. A show
 * draws something only if the matching finish call succeeded before it and an engine is present.
 * Banner and interstitial nodes live in the engine's layers, while the service keeps references to
 * remove them by.
 */
#include "platform/ads/recording_ad_service.h"

#include <algorithm>

#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/backdrop/backdrop.h"
#include "platform/widgets/button/button.h"

namespace lumora::platform {
namespace {

constexpr float kBannerHeight = 50;  // a phone banner's height
constexpr Color kBannerFill{60, 60, 67, 255};
constexpr Color kCover{20, 20, 24, 255};

}  // namespace

RecordingAdService::RecordingAdService(Engine* engine) : engine_(engine) {}

// The close button's handler captures `this`, so an interstitial still on screen must not outlive
// the service.
RecordingAdService::~RecordingAdService() {
  if (Node* n = banner_.get()) n->parent()->remove(*n);
  if (Node* n = interstitial_.get()) n->parent()->remove(*n);
}

bool RecordingAdService::called(std::string_view call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Without an engine the handler runs before fire returns; with one, the event goes through the
// engine's dispatch.
void RecordingAdService::fire(AdEvent e) {
  if (engine_)
    engine_->dispatch([this, e] { emit(e); });
  else
    emit(e);
}

void RecordingAdService::start(const std::string& app_id, bool test_mode) {
  calls.push_back("start " + app_id + (test_mode ? " test=1" : " test=0"));
}

void RecordingAdService::load_banner(const std::string& unit_id) { calls.push_back("load_banner " + unit_id); }

void RecordingAdService::load_interstitial(const std::string& unit_id) {
  calls.push_back("load_interstitial " + unit_id);
}

bool RecordingAdService::is_ready() const { return interstitial_ready_; }

void RecordingAdService::report_ready() { fire(AdEvent::ready); }

void RecordingAdService::finish_banner(bool ok) {
  // Set before the event, because a handler may call show_banner from inside it and would
  // otherwise be refused.
  banner_loaded_ = ok;
  fire(ok ? AdEvent::banner_loaded : AdEvent::banner_failed);
}

void RecordingAdService::finish_interstitial(bool ok) {
  // A failed load also clears an earlier interstitial that was ready but not shown.
  interstitial_ready_ = ok;
  fire(ok ? AdEvent::interstitial_loaded : AdEvent::interstitial_failed);
}

void RecordingAdService::show_banner() {
  calls.push_back("show_banner");
  // The call is already recorded, so `calls` also holds shows that draw nothing. banner_shown_ is
  // not reset, which keeps a repeated show from adding a second banner.
  if (!banner_loaded_ || banner_shown_) return;
  banner_shown_ = true;
  if (!engine_) return;
  // Across the top edge of the screen, margins included, above every scene.
  const Metrics& m = engine_->metrics();
  auto& g = engine_->top_layer().add<Group>();
  g.name = "ad_banner";
  g.set_anchor(0, 0);
  g.set_position(-m.ox, -m.oy);
  g.set_size(m.W, kBannerHeight);
  auto& fill = g.add<Rect>(m.W, kBannerHeight, kBannerFill);
  fill.set_anchor(0, 0);
  g.add<Text>("Test Ad", "Droid Sans Bold", 14, colors::white).set_position(m.W / 2, kBannerHeight / 2);
  banner_ = g.ref();
}

void RecordingAdService::show_interstitial() {
  calls.push_back("show_interstitial");
  if (!interstitial_ready_ || interstitial_) return;
  // One load pays for one show. Without an engine it is used up just the same, but no node exists,
  // so interstitial_shown() stays false and close_interstitial fires nothing.
  interstitial_ready_ = false;
  if (!engine_) return;
  const Metrics& m = engine_->metrics();
  auto& g = engine_->blocking_layer().add<Group>();
  g.name = "ad_interstitial";
  g.set_anchor(0, 0);
  g.add<Backdrop>(kCover, m.screen_area());  // every touch but those on the close button
  g.add<Text>("Test Ad", "Droid Sans Bold", 24, colors::white)
      .set_position(static_cast<float>(m.content_w) / 2, static_cast<float>(m.content_h) / 2);
  auto& close = g.add<Button>(44, 44);
  close.name = "ad_close";
  close.set_position(-m.ox + m.W - 30, -m.oy + 30);
  close.add<Text>("X", "Droid Sans Bold", 20, colors::white).set_position(22, 22);
  close.on_release = [this] { close_interstitial(); };
  interstitial_ = g.ref();
}

void RecordingAdService::close_interstitial() {
  Node* n = interstitial_.get();
  if (!n) return;
  n->parent()->remove(*n);
  // Cleared before the event, so a handler that shows the next interstitial is not refused because
  // of this one.
  interstitial_ = {};
  fire(AdEvent::interstitial_closed);
}

}  // namespace lumora::platform
