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

#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row.h"
#include "screens/common/layout.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class GameSelector;
}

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
// now, from its game's list as it stands at this entry; row `index` of game i is built by
// `build_row(row, i, index)`.
template <typename Game, std::size_t N>
std::array<platform::TableView*, N> add_game_tables(
    platform::Group& root, const ScreenContext& ctx, const std::array<Game, N>& games, float top,
    std::string_view name_prefix, std::function<void(platform::Group&, int, int)> build_row) {
  std::array<platform::TableView*, N> tables{};
  const float h = layout::height_above_tab_bar(ctx, top);
  for (std::size_t i = 0; i < N; ++i) {
    const Game& g = games[i];
    const int rows = static_cast<int>(ctx.myapp.draw_list(g.code)->size());
    auto& table = root.add<platform::TableView>(
        ctx.W(), h, rows, g.row_height,
        [build_row, i](platform::Group& row, int index) {
          build_row(row, static_cast<int>(i), index);
        });
    table.set_position(-ctx.ox(), top);
    table.name = std::string(name_prefix) + std::to_string(g.code);
    layout::keep_end_above_tab_bar(table, ctx);
    tables[i] = &table;
  }
  return tables;
}

inline constexpr float kSelectorBarHeight = 44;  // "images/panel.png"
inline constexpr float kDrawBoxW = 78;           // the box of a two-line row

}  // namespace lumora::screens
