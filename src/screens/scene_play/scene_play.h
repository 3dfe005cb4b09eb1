#pragma once
// The launch screen: builds the tab bar, sends every feed request, shows the loading text with
// the busy indicator and after 3000 ms moves on to the latest results.

#include <memory>

#include "platform/clock/timer.h"
#include "platform/display/text.h"
#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"

namespace lumora::screens {

class ScenePlay : public platform::Scene {
 public:
  explicit ScenePlay(ScreenContext& ctx);
  void build(const platform::SceneParams&) override;
  void discard() override;

 private:
  void launch_done();

  ScreenContext& ctx_;
  platform::Text* loading_ = nullptr;
  platform::Timer timer_;
};

std::unique_ptr<platform::Scene> make_scene_play(ScreenContext& ctx);

}  // namespace lumora::screens
