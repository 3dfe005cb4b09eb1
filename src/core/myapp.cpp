#include "core/myapp.h"

#include <cmath>

namespace lumora {

ListFileCache& MyApp::list_files() {
  if (!list_file_cache) list_file_cache = std::make_shared<ListFileCache>();
  return *list_file_cache;
}

JsonDecoder& MyApp::decoder() {
  if (!json_decoder) json_decoder = std::make_shared<JsonDecoder>();
  return *json_decoder;
}

DrawList& MyApp::draw_list(int game_code) {
  if (const std::size_t i = game_position(game_code); i < draw_lists.size()) return draw_lists[i];
  // Whatever a caller put here last time is dropped.
  no_list_ = empty_draw_list();
  return no_list_;
}

const DrawList& MyApp::draw_list(int game_code) const {
  if (const std::size_t i = game_position(game_code); i < draw_lists.size()) return draw_lists[i];
  static const DrawList none = empty_draw_list();
  return none;
}

void apply_letterbox(MyApp& app, AppValues& values, ContentSize content, const Letterbox& box) {
  values.W_ = content.width;
  values.H_ = content.height;
  app.W = box.W;
  app.H = box.H;
  app.ox = box.ox;
  app.oy = box.oy;
  // The screen in pixels, worked back from the actual content size and the content scale.
  const int screen_w = static_cast<int>(std::lround(box.W * box.scale));
  const int screen_h = static_cast<int>(std::lround(box.H * box.scale));
  values.isTablet = is_tablet(screen_w, screen_h);
  values.GUIScale = gui_scale(values.isTablet);
  values.diffHeight = diff_height(app.H);
}

}  // namespace lumora
