#pragma once
// A screen that is not built yet: a white page with its tab's caption as its title, so that
// every tab leads somewhere.

#include <memory>
#include <string>

#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"

namespace lumora::screens {

class PlaceholderScene : public platform::Scene {
 public:
  // `caption_id` is the text id of the title (the tab's caption), looked up in the run's language.
  PlaceholderScene(ScreenContext& ctx, std::string caption_id);
  void build(const platform::SceneParams&) override;

 private:
  ScreenContext& ctx_;
  std::string caption_id_;
};

std::unique_ptr<platform::Scene> make_placeholder(ScreenContext& ctx, std::string caption_id);

}  // namespace lumora::screens
