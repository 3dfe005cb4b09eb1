#pragma once
// The latest results screen: a scrolling page with the pulsing lucky button and one panel per
// game showing its newest draw, four of them with a prize button.

#include <memory>

#include "core/myapp.h"
#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"
#include "screens/scr_home_scroll/scr_home_scroll_rules.h"

namespace lumora::platform {
class Group;
}

namespace lumora::screens {

class ScrHomeScroll : public platform::Scene {
 public:
  explicit ScrHomeScroll(ScreenContext& ctx);
  void build(const platform::SceneParams&) override;

 private:
  float add_panel(platform::Group& page, const HomePanel& panel, float top);
  void prize_pressed(int game_code);

  ScreenContext& ctx_;
};

// What loading the screen's module does once: empties the picker lists of myapp.
void load_home_module(MyApp& myapp);

std::unique_ptr<platform::Scene> make_scr_home_scroll(ScreenContext& ctx);

}  // namespace lumora::screens
