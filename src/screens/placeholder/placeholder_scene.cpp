/*
 * Shows a full-screen white page with a centred title, and hands the scene out through a factory
 * as a plain Scene. The title is placed by the content column, the page by the whole screen.
 */
#include "screens/placeholder/placeholder_scene.h"

#include "platform/display/rect.h"
#include "platform/display/text.h"

namespace lumora::screens {

PlaceholderScene::PlaceholderScene(ScreenContext& ctx, std::string caption_id)
    : ctx_(ctx), caption_id_(std::move(caption_id)) {}

void PlaceholderScene::build(const platform::SceneParams&) {
  auto& bg = root().add<platform::Rect>(ctx_.W(), ctx_.H(), platform::colors::white);
  bg.set_anchor(0, 0);
  // The root's origin is the content column's corner, so the page moves back by the offsets to
  // cover the margins too.
  bg.set_position(-ctx_.ox(), -ctx_.oy());
  auto& title = root().add<platform::Text>(std::string(ctx_.text(caption_id_)),
                                           ctx_.myapp.fontBold, 18, platform::Color{40, 40, 40, 255},
                                           platform::TextAlign::center);
  title.set_position(ctx_.content_w() / 2.f, static_cast<float>(ctx_.diffHeight()) + 40);
}

std::unique_ptr<platform::Scene> make_placeholder(ScreenContext& ctx, std::string caption_id) {
  return std::make_unique<PlaceholderScene>(ctx, std::move(caption_id));
}

}  // namespace lumora::screens
