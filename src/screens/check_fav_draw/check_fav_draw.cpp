/*
 * Runs the favourite check overlay in two steps. build() adds the header and a table of no rows;
 * did_show() then finds the game's view, reads the draws and gives the table its row count, which
 * makes it call build_row() for the rows in view. build() has to come first, since did_show() uses
 * the table it made.
 */
#include "screens/check_fav_draw/check_fav_draw.h"

#include <optional>
#include <string>

#include "log/log.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/check_overlay.h"
#include "screens/common/game_overlay.h"
#include "screens/common/page.h"

namespace lumora::screens {

CheckFavDraw::CheckFavDraw(ScreenContext& ctx) : ctx_(ctx) {}

void CheckFavDraw::build(const platform::SceneParams& params) {
  draw_type_ = game_code(params, "favourite check").value_or(0);
  platform::Group& r = root();
  add_page(r, ctx_);
  table_ = &check_overlay::add_list(
      r, ctx_, 0, [this](platform::Group& row, int index) { build_row(row, index); });
  // The picture follows the language: lang "en" gives button/btn_back_en.png.
  check_overlay::add_header(r, ctx_, "button/btn_back_" + ctx_.values.lang + ".png");
}

void CheckFavDraw::did_show() {
  game_ = check_fav::game_view(draw_type_);
  if (!game_) {
    log_warning("favourite check: no favourite game with draw_type " + std::to_string(draw_type_));
    return;
  }
  draws_ = check_overlay::read_draws(ctx_, game_->code, "favourite check");
  // Comes after draws_ is replaced, because the table builds rows during this call and build_row()
  // reads draws_.
  table_->set_row_count(static_cast<int>(draws_->size()));
}

void CheckFavDraw::build_row(platform::Group& row, int index) const {
  check_overlay::build_draw_row(row, ctx_, game_, *draws_, index, check_overlay::DateField::en);
}

std::unique_ptr<platform::Scene> make_check_fav_draw(ScreenContext& ctx) {
  return std::make_unique<CheckFavDraw>(ctx);
}

}  // namespace lumora::screens
