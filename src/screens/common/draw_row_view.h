#pragma once
// The parts every list of draws shows alike: the box with the draw number and date, the logos
// beside a two-line row, the selector bar over the lists, and the line under each row.

#include <span>
#include <string>
#include <string_view>

#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row.h"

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

inline constexpr float kSelectorBarHeight = 44;  // "images/panel.png"
inline constexpr float kDrawBoxW = 78;           // the box of a two-line row

}  // namespace lumora::screens
