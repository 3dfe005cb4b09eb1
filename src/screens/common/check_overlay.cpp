#include "screens/common/check_overlay.h"

#include <utility>

#include "core/games.h"
#include "core/json_codec.h"
#include "core/startup_data.h"
#include "core/utility.h"
#include "log/log.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row_view.h"
#include "screens/common/layout.h"
#include "screens/common/theme.h"

namespace lumora::screens::check_overlay {

namespace {

constexpr BallRowStyle kBalls{30, 31, 13};
constexpr float kBallsLeft = 96;
constexpr float kTextLeft = 8;

}  // namespace

platform::TableView& add_list(platform::Group& root, const ScreenContext& ctx, int rows,
                              platform::TableView::RowRender render) {
  const float top = layout::header_top(ctx) + kHeaderHeight / 2;
  auto& table = root.add<platform::TableView>(ctx.W(), ctx.H() - ctx.oy() - top, rows, kRowHeight,
                                              std::move(render));
  table.set_position(-ctx.ox(), top);
  table.set_bottom_inset(theme::kTabBarHeight);
  return table;
}

platform::ImageButton& add_header(platform::Group& root, ScreenContext& ctx,
                                  const std::string& back_image) {
  const float header = layout::header_top(ctx);
  auto& panel = root.add<platform::Image>("images/panel.png", ctx.W(), kHeaderHeight);
  panel.set_position(layout::content_width(ctx) / 2, header);
  auto& back = root.add<platform::ImageButton>(back_image);
  back.set_anchor(0, 0.5f);
  back.set_position(6, header);
  back.name = "back";
  platform::Engine& engine = ctx.engine;
  back.on_release = [&engine] { engine.scenes().hideOverlay(); };
  return back;
}

std::vector<DrawRecord> read_draws(const ScreenContext& ctx, int code, std::string_view who) {
  const GameInfo* info = find_game(code);
  if (info == nullptr) {
    log_warning(std::string(who) + ": no game with draw_type " + std::to_string(code));
    return {};
  }
  // The app's decoder: every opening reuses its parser and file buffer. A file that cannot be
  // read or decoded gives the seed copy, as it did at start-up for every other screen.
  return read_draw_list(ctx.utility, info->data_file, &ctx.myapp.decoder());
}

void release_list_buffers(const ScreenContext& ctx) { ctx.myapp.decoder().release_buffers(); }

void build_row(platform::Group& row, const ScreenContext& ctx, const DrawRecord& rec,
               std::optional<std::string_view> date, std::span<const Ball> balls, int index) {
  const std::string& font = ctx.myapp.font;
  const float left = ctx.ox();  // the row starts at the screen's left edge

  const auto add_text = [&](std::string s, float y, float size, platform::Color c) {
    auto& t = row.add<platform::Text>(std::move(s), font, size, c, platform::TextAlign::left);
    t.set_anchor(0, 0);
    t.set_position(left + kTextLeft, y);
  };
  add_text(std::string(ctx.text("Draw Number:")), 6, 11, theme::kLabel);
  add_text(std::string(rec.draw_no()), 21, 13, theme::kValue);
  if (date)
    add_text(std::string(ctx.text("Draw Date:")) + std::string(*date), 44, 11, theme::kLabel);

  add_ball_row(row, balls, left + kBallsLeft, 8 + kBalls.size / 2, kBalls, ctx.myapp.fontBold,
               "draw_" + std::to_string(index) + "_");

  add_row_divider(row);
}

}  // namespace lumora::screens::check_overlay
