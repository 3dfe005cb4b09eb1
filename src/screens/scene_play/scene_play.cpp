#include "screens/scene_play/scene_play.h"

#include <string>

#include "feed/feed_client.h"
#include "platform/loop/engine.h"
#include "platform/widgets/busy_indicator/busy_indicator.h"
#include "screens/common/scene_names.h"
#include "screens/common/theme.h"
#include "screens/scene_play/scene_play_rules.h"
#include "screens/scene_play/tab_shell.h"

namespace lumora::screens {

ScenePlay::ScenePlay(ScreenContext& ctx) : ctx_(ctx) {
  // Every visit to a screen builds it anew: a screen that is left is discarded at once.
  ctx_.engine.scenes().set_keep_left_scenes(false);
  // The app's generator is seeded by the engine, from the clock in seconds unless --seed
  // fixes it for a reproducible run.
}

void ScenePlay::build(const platform::SceneParams&) {
  build_tab_bar(ctx_);

  ctx_.feed.request_all_lists();
  ctx_.feed.request_hotcold();

  auto& text = root().add<platform::Text>(std::string(kLoadingText), ctx_.myapp.fontBold,
                                          kLoadingTextSize, theme::kAlertText,
                                          platform::TextAlign::center);
  text.set_position(ctx_.content_w() / 2.f, ctx_.content_h() / 2.f + kLoadingTextBelowCentre);
  text.name = "loading_text";
  loading_ = &text;

  // Touches are ignored while it is on, so no tab can be pressed during the launch.
  platform::set_busy(ctx_.engine, true);
  timer_ = ctx_.engine.after(kLaunchMs, [this] { launch_done(); });
}

void ScenePlay::launch_done() {
  if (loading_ != nullptr) {
    root().remove(*loading_);
    loading_ = nullptr;
  }
  platform::set_busy(ctx_.engine, false);
  ctx_.engine.scenes().gotoScene(std::string(names::scr_home_scroll));
}

void ScenePlay::discard() {
  // Left some other way than its timer: the busy indicator must not outlive it.
  if (timer_.active()) platform::set_busy(ctx_.engine, false);
}

std::unique_ptr<platform::Scene> make_scene_play(ScreenContext& ctx) {
  return std::make_unique<ScenePlay>(ctx);
}

}  // namespace lumora::screens
