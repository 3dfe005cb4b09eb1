#pragma once
// The parts every list of draws shows alike: the box with the draw number and date, the logos
// beside a two-line row, the selector bar over the lists, the lists themselves and the line
// under each row.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "platform/widgets/game_selector/game_selector.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row.h"
#include "screens/common/layout.h"
#include "screens/common/screen_context.h"


namespace lumora::screens {

// Adds the box at `box` (row coordinates) with the draw number and, under it, the date; a
// record without a date has its number centred in the box.
void add_draw_box(platform::Group& row, const DrawRow& d, const platform::RectF& box,
                  const std::string& font, float number_size, float date_size);

// Adds the row's line logos, the left edge at `x`, each `w` × `h` and centred on its line.
void add_line_logos(platform::Group& row, const DrawRow& d, float x, std::span<const float> line_y,
                    float w, float h);

// A row of two lines of balls (the star games, doublewin): the line logos where the game has
// them at `left`, the box beside them, then the balls. Ball groups are named
// `<prefix>no<field>`.
void add_two_line_row(platform::Group& row, const DrawRow& d, float left, const BallRowStyle& balls,
                      const std::string& font, const std::string& bold_font,
                      std::string_view prefix);

// The line along the bottom of a row.
void add_row_divider(platform::Group& row);

// Adds "images/panel.png" across the whole screen, centred on `centre_y`, with a game
// selector of `logos` (each logo_w × logo_h) over the content column. Button i is named
// "game_<codes[i]>".
platform::GameSelector& add_selector_bar(platform::Group& root, float screen_w, float ox,
                                         float content_w, float centre_y,
                                         std::span<const std::string_view> logos,
                                         std::span<const int> codes, float logo_w, float logo_h);

// A table per game of `games` (each with a `code` and a `row_height`), all in one place across
// the screen from `top` down to the tab bar, named `<name_prefix><code>`. Each counts its rows
// now, from its game's list as it stands at this entry; row `index` of a game is built by
// `build_row(row, game, list, index)` from the game's list in myapp as it stands then (the
// feed may have replaced it since the rows were counted).
template <typename Game, std::size_t N>
std::array<platform::TableView*, N> add_game_tables(
    platform::Group& root, const ScreenContext& ctx, const std::array<Game, N>& games, float top,
    std::string_view name_prefix,
    std::function<void(platform::Group&, const Game&, const std::vector<DrawRecord>&, int)>
        build_row) {
  std::array<platform::TableView*, N> tables{};
  const float h = layout::height_above_tab_bar(ctx, top);
  for (std::size_t i = 0; i < N; ++i) {
    const Game& g = games[i];
    const int rows = static_cast<int>(ctx.myapp.draw_list(g.code)->size());
    auto& table = root.add<platform::TableView>(
        ctx.W(), h, rows, g.row_height, [build_row, &ctx, &g](platform::Group& row, int index) {
          build_row(row, g, *ctx.myapp.draw_list(g.code), index);
        });
    table.set_position(-ctx.ox(), top);
    table.name = std::string(name_prefix) + std::to_string(g.code);
    layout::keep_end_above_tab_bar(table, ctx);
    tables[i] = &table;
  }
  return tables;
}

// The selector bar (add_selector_bar) over the tables of `games`, its buttons `images` each
// `logo` big. Pressing button i selects it and calls `show(i)`, which shows its table; the
// first is shown now.
template <typename Game, std::size_t N>
platform::GameSelector& add_table_selector(platform::Group& root, const ScreenContext& ctx,
                                           const std::array<Game, N>& games,
                                           const std::array<std::string_view, N>& images,
                                           float centre_y, layout::LogoSize logo,
                                           const std::function<void(int)>& show) {
  std::array<int, N> codes{};
  for (std::size_t i = 0; i < N; ++i) codes[i] = games[i].code;
  platform::GameSelector& selector =
      add_selector_bar(root, ctx.W(), ctx.ox(), layout::content_width(ctx), centre_y, images,
                       codes, logo.w, logo.h);
  selector.on_select = [&selector, show](int index) {
    selector.select(index);
    show(index);
  };
  selector.on_select(0);
  return selector;
}

// Shows table i where `visible[i]` holds and hides the others.
template <std::size_t N>
void show_tables(const std::array<platform::TableView*, N>& tables,
                 const std::array<bool, N>& visible) {
  for (std::size_t i = 0; i < N; ++i) tables[i]->visible = visible[i];
}

// The name of row `index` of game `code`'s table: "row_<code>_<index>".
std::string game_row_name(int code, int index);

inline constexpr float kSelectorBarHeight = layout::kStripHeight;
inline constexpr float kDrawBoxW = 78;           // the box of a two-line row

}  // namespace lumora::screens
