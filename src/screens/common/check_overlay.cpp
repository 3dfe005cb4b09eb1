/*
 * Supplies the parts a check overlay is put together from. add_list and add_header lay out the
 * page, read_draws fetches a game's decoded draws through the list cache in myapp, and
 * build_draw_row works out the balls and date of one draw and passes them to build_row, which
 * places them. Matching is done anew for each row built, while the decoder's buffers and the
 * cached lists last until release_list_buffers lets them go.
 */
#include "screens/common/check_overlay.h"

#include <filesystem>
#include <memory>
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
#include "screens/common/field_text.h"
#include "screens/common/layout.h"
#include "screens/common/theme.h"

namespace lumora::screens::check_overlay {

namespace {

// The text size is given as 13 because add_ball would otherwise work out 15 for a ball of 30.
constexpr BallRowStyle kBalls{30, 31, 13};
constexpr float kBallsLeft = 96;
constexpr float kTextLeft = 8;

}  // namespace

platform::TableView& add_list(platform::Group& root, const ScreenContext& ctx, int rows,
                              platform::TableView::RowRender render) {
  const float top = layout::header_top(ctx) + kHeaderHeight / 2;
  // The height is what is left between top and H - oy, so moving top also changes how much of the
  // list is in view.
  auto& table = root.add<platform::TableView>(ctx.W(), ctx.H() - ctx.oy() - top, rows, kRowHeight,
                                              std::move(render));
  table.set_position(-ctx.ox(), top);
  layout::keep_end_above_tab_bar(table, ctx);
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
  // The handler captures the engine by reference and nothing else, so the engine must outlive the
  // button.
  platform::Engine& engine = ctx.engine;
  back.on_release = [&engine] { engine.scenes().hideOverlay(); };
  return back;
}

DrawList read_draws(const ScreenContext& ctx, int code, std::string_view who) {
  const GameInfo* info = find_game(code);
  if (info == nullptr) {
    log_warning(std::string(who) + ": no game with draw_type " + std::to_string(code));
    // Callers dereference the result at once, so a failure gives an empty list, not null.
    return empty_draw_list();
  }
  // The app's decoder: every opening reuses its parser and file buffer. A file that cannot be
  // read or decoded gives the seed copy, as it did at start-up for every other screen; the
  // list kept goes by the documents file, so an unchanged damaged file keeps its seed copy.
  const auto read = [&](const std::filesystem::path&) -> DrawList {
    // The path argument goes unused because read_draw_list finds the file by name and can fall
    // back to the seed copy.
    std::vector<DrawRecord> list =
        read_draw_list(ctx.utility, info->data_file, &ctx.myapp.decoder());
    if (list.empty()) return nullptr;  // nothing worth keeping: read again at the next opening
    return std::make_shared<const std::vector<DrawRecord>>(std::move(list));
  };
  const std::optional<std::filesystem::path> path =
      ctx.utility.path_of(info->data_file, Dir::documents);
  // Without a documents path there is nothing to check for changes, so the reader is called
  // directly and its list is not cached.
  DrawList list = path ? ctx.myapp.list_files().read(*path, read) : read({});
  // Turns the reader's null, its sign for "do not keep this", into the empty list that callers
  // expect.
  return list ? list : empty_draw_list();
}

void build_draw_row(platform::Group& row, const ScreenContext& ctx,
                    const check_rules::CheckView* view, const std::vector<DrawRecord>& draws,
                    int index, DateField date) {
  if (view == nullptr || index < 0 || static_cast<std::size_t>(index) >= draws.size()) return;
  const DrawRecord& rec = draws[static_cast<std::size_t>(index)];
  const MyApp& app = ctx.myapp;
  const std::vector<Ball> balls = check_rules::row_balls(*view, rec, app.lucky_no, app.lucky_no2);
  // Stays empty when the record lacks the chosen date, and build_row then leaves the date line
  // out. It is a view, copied into the line's text before this function returns.
  std::optional<std::string_view> shown;
  if (date == DateField::cn && rec.has_draw_date_cn()) shown = rec.draw_date_cn();
  if (date == DateField::en && rec.has_draw_date_en()) shown = rec.draw_date_en();
  build_row(row, ctx, rec, shown, balls, index);
}

void release_list_buffers(const ScreenContext& ctx) {
  ctx.myapp.decoder().release_buffers();
  // An overlay that still holds a list keeps its draws, because the list is shared and clearing
  // drops just the cache's hold on it.
  ctx.myapp.list_files().clear();
}

void build_row(platform::Group& row, const ScreenContext& ctx, const DrawRecord& rec,
               std::optional<std::string_view> date, std::span<const Ball> balls, int index) {
  const std::string& font = ctx.myapp.font;
  // Adding ox undoes the -ox shift that add_list gives the table, so 8 and 96 count from the
  // content column's left edge.
  const float left = ctx.ox();  // the row starts at the screen's left edge

  // The number stops short of the balls beside it; the date line, under them, may take the
  // column's width.
  const float beside_balls = kBallsLeft - kTextLeft - 4;
  const float column = layout::content_width(ctx) - 2 * kTextLeft;
  // room is the widest the text may be, measured from its own left edge: beside the balls that is
  // 96 - 8 - 4 = 84, which leaves a gap of 4.
  const auto add_text = [&](std::string s, float y, float size, platform::Color c, float room) {
    auto& t = add_field_text(row, std::move(s), font, size, c, platform::TextAlign::left, room);
    t.set_anchor(0, 0);
    t.set_position(left + kTextLeft, y);
  };
  add_text(std::string(ctx.text("Draw Number:")), 6, 11, theme::kLabel, beside_balls);
  add_text(std::string(rec.draw_no()), 21, 13, theme::kValue, beside_balls);
  if (date)
    add_text(std::string(ctx.text("Draw Date:")) + std::string(*date), 44, 11, theme::kLabel,
             column);

  // The centre is at 8 + 15 = 23, so the balls span y 8 to 38 and end above the date line at 44.
  add_ball_row(row, balls, left + kBallsLeft, 8 + kBalls.size / 2, kBalls, ctx.myapp.fontBold,
               "draw_" + std::to_string(index) + "_");

  add_row_divider(row);
}

}  // namespace lumora::screens::check_overlay
