/*
 * Runs the check results overlay. build() keeps the game code, and will_show() uses it to find the
 * game's view, read its draws and create the table, whose callback leads back to build_row(). The
 * draws must be in place before the table is added, because the table takes its row count from
 * them and builds its first rows at once.
 */
#include "screens/check_biglotto_draw/check_biglotto_draw.h"

#include <optional>
#include <string>

#include "log/log.h"
#include "screens/common/check_overlay.h"
#include "screens/common/game_overlay.h"
#include "screens/common/page.h"

namespace lumora::screens {

CheckBiglottoDraw::CheckBiglottoDraw(ScreenContext& ctx) : ctx_(ctx) {}

void CheckBiglottoDraw::build(const platform::SceneParams& params) {
  draw_type_ = game_code(params, "check results").value_or(0);
  add_page(root(), ctx_);
}

void CheckBiglottoDraw::will_show() {
  game_ = check_results::game_view(draw_type_);
  // Reset first, so that an unknown game shows an empty list and draws_ can still be dereferenced
  // below.
  draws_ = empty_draw_list();
  if (game_) {
    draws_ = check_overlay::read_draws(ctx_, game_->code, "check results");
  } else {
    log_warning("check results: no checking game with draw_type " + std::to_string(draw_type_));
  }
  table_ =
      &check_overlay::add_list(root(), ctx_, static_cast<int>(draws_->size()),
                               [this](platform::Group& row, int index) { build_row(row, index); });
  check_overlay::add_header(root(), ctx_, "button/btn_back_en.png");
}

void CheckBiglottoDraw::build_row(platform::Group& row, int index) const {
  check_overlay::build_draw_row(row, ctx_, game_, *draws_, index, check_overlay::DateField::cn);
}

std::unique_ptr<platform::Scene> make_check_biglotto_draw(ScreenContext& ctx) {
  return std::make_unique<CheckBiglottoDraw>(ctx);
}

}  // namespace lumora::screens
