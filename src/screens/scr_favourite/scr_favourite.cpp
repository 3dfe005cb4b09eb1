/*
 * Shows the saved sets as table rows and passes their delete and check presses to the favourites
 * rules. build prepares the hidden ball zones and reads the list again, and did_show then makes
 * the table from that list, so its first row count is up to date. Rows and handlers refer to a set
 * by its position in myapp's favourite_draw, and a removal therefore replaces the list first and
 * resets the table's row count after it. A check goes through the shared zones: the set is
 * selected there before the overlay opens.
 */
#include "screens/scr_favourite/scr_favourite.h"

#include <string>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row_view.h"
#include "screens/common/game_overlay.h"
#include "screens/common/check_overlay.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/scene_names.h"
#include "screens/common/theme.h"
#include "screens/scr_favourite/scr_favourite_rules.h"

namespace lumora::screens {

namespace {

constexpr float kHeaderHeight = layout::kStripHeight;  // "button/banner_gold.png"
constexpr float kTitleSize = 18;
constexpr float kRowHeight = 52;
// A row, left to right across the content column: delete button, logo, balls, check button.
constexpr float kButtonSize = 28;
constexpr float kDeleteX = 18;  // centres
// Measured from the right, so in a column 320 wide the centre is at 300, while the logo and balls
// stay at fixed distances from the left.
constexpr float kCheckFromRight = 20;  // the check button keeps to the column's right end
constexpr float kLogoX = 65;
constexpr layout::LogoSize kLogo = layout::kSmallLogo;
constexpr float kBallsLeft = 98;
constexpr BallRowStyle kBalls{25, 26, 12};

// Index 2 with "check" gives "fav_2_check"; an empty part gives "fav_2_", the prefix handed on for
// the balls.
std::string row_name(int index, std::string_view part) {
  return "fav_" + std::to_string(index) + "_" + std::string(part);
}

}  // namespace

ScrFavourite::ScrFavourite(ScreenContext& ctx) : ctx_(ctx) {}

void ScrFavourite::build(const platform::SceneParams&) {
  platform::Group& r = root();
  const float header = layout::header_top(ctx_);

  add_page(r, ctx_);

  // The header strip reaches both screen edges; the title keeps to the content column.
  auto& banner = r.add<platform::Image>("button/banner_gold.png", ctx_.W(), kHeaderHeight);
  banner.set_position(layout::content_width(ctx_) / 2, header);
  auto& title =
      r.add<platform::Text>(std::string(ctx_.text("My Favourite Number")), ctx_.myapp.fontBold,
                            kTitleSize, theme::kBannerTitle, platform::TextAlign::center);
  title.set_position(layout::content_width(ctx_) / 2, header);
  title.name = "title";

  MyApp& app = ctx_.myapp;
  // The zones must hold balls before a check, because select_for_check marks existing balls and
  // creates none.
  favourite::fill_hidden_zones(checking::zones_of(app));
  // The list in memory is passed along as the fallback for a file that can't be read.
  app.favourite_draw = favourite::reload(ctx_.utility, app.favourite_draw);
}

void ScrFavourite::will_show() {
  ctx_.engine.scenes().removeHidden();
}

void ScrFavourite::did_show() {
  // The table is made once; appearing again must not add a second one over it.
  if (table_) return;
  // The banner is placed by its centre, so half its height leads to its lower edge, where the list
  // begins.
  const float top = layout::header_top(ctx_) + kHeaderHeight / 2;
  // Under the banner, across the side margins like it; rows keep to the content column.
  auto& table = root().add<platform::TableView>(
      ctx_.W(), ctx_.H() - ctx_.oy() - top, static_cast<int>(ctx_.myapp.favourite_draw.size()),
      kRowHeight, [this](platform::Group& row, int index) { build_row(row, index); });
  // The scene's x starts at the content column, so -ox() reaches the screen's left edge.
  table.set_position(-ctx_.ox(), top);
  layout::keep_end_above_tab_bar(table, ctx_);
  table_ = &table;
}

void ScrFavourite::hide() { check_overlay::release_list_buffers(ctx_); }

void ScrFavourite::build_row(platform::Group& row, int index) {
  const std::vector<FavouriteRecord>& favs = ctx_.myapp.favourite_draw;
  if (index < 0 || static_cast<std::size_t>(index) >= favs.size()) return;
  const FavouriteRecord& f = favs[static_cast<std::size_t>(index)];
  // The table begins ox() to the left of the content column, so each row adds that offset back.
  const float left = ctx_.ox();
  const float mid = kRowHeight / 2;

  auto& del =
      row.add<platform::ImageButton>("button/btn_delete_icon.png", "", kButtonSize, kButtonSize);
  del.set_position(left + kDeleteX, mid);
  del.name = row_name(index, "delete");
  // The handler keeps the position and not a reference to the set, because remove replaces the
  // whole vector.
  del.on_release = [this, index] { remove(index); };

  const favourite::FavGame& game = favourite::fav_game(f);
  // A set of an unknown game has no logo but still gets its balls and both buttons, so it can be
  // deleted.
  if (!game.logo.empty()) {
    auto& logo = row.add<platform::Image>(std::string(game.logo), kLogo.w, kLogo.h);
    logo.set_position(left + kLogoX, mid);
  }

  const std::vector<Ball> balls = favourite::row_balls(f);
  add_ball_row(row, balls, left + kBallsLeft, mid, kBalls, ctx_.myapp.fontBold,
               row_name(index, ""));

  auto& chk =
      row.add<platform::ImageButton>("button/btn_check_icon.png", "", kButtonSize, kButtonSize);
  chk.set_position(left + layout::content_width(ctx_) - kCheckFromRight, mid);
  chk.name = row_name(index, "check");
  chk.on_release = [this, index] { check(index); };

  add_row_divider(row);
}

void ScrFavourite::remove(int index) {
  MyApp& app = ctx_.myapp;
  // No range test is needed here: a negative index becomes a huge size_t, which after_delete
  // refuses, and nothing is written.
  app.favourite_draw = favourite::delete_favourite(ctx_.utility, app.favourite_draw,
                                                   static_cast<std::size_t>(index));
  // The rows in view are built again for the list as it is now; a write that failed brings
  // the deleted set back in its place.
  if (table_) table_->set_row_count(static_cast<int>(app.favourite_draw.size()));
}

void ScrFavourite::check(int index) {
  MyApp& app = ctx_.myapp;
  if (index < 0 || static_cast<std::size_t>(index) >= app.favourite_draw.size()) return;
  const std::optional<int> draw_type = favourite::select_for_check(
      checking::zones_of(app), app.favourite_draw[static_cast<std::size_t>(index)]);
  // No draw type means the set's game can't be checked, and then no overlay opens.
  if (!draw_type) return;
  open_game_overlay(ctx_, names::check_fav_draw, *draw_type, /*modal=*/false);
}

std::unique_ptr<platform::Scene> make_scr_favourite(ScreenContext& ctx) {
  return std::make_unique<ScrFavourite>(ctx);
}

}  // namespace lumora::screens
