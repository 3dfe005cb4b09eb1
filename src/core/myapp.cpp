#include "core/myapp.h"

#include <cmath>

namespace lumora {

namespace {

// The list of a game code in `app` (const or not), null for a code of no game.
template <class App>
auto* game_list(App& app, int game_code) {
  switch (game_code) {
    case 1:
      return &app.power_ball_list;
    case 2:
      return &app.big_lotto_list;
    case 3:
      return &app.today_lotto_list;
    case 4:
      return &app.star_lotto_list;
    case 6:
      return &app.daifullchoi_result;
    case 7:
      return &app.doublewin_result;
    default:
      return static_cast<decltype(&app.power_ball_list)>(nullptr);
  }
}

}  // namespace

ListFileCache& MyApp::list_files() {
  if (!list_file_cache) list_file_cache = std::make_shared<ListFileCache>();
  return *list_file_cache;
}

JsonDecoder& MyApp::decoder() {
  if (!json_decoder) json_decoder = std::make_shared<JsonDecoder>();
  return *json_decoder;
}

DrawList& MyApp::draw_list(int game_code) {
  if (DrawList* list = game_list(*this, game_code)) return *list;
  // Whatever a caller put here last time is dropped.
  no_list_ = empty_draw_list();
  return no_list_;
}

const DrawList& MyApp::draw_list(int game_code) const {
  if (const DrawList* list = game_list(*this, game_code)) return *list;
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
