#pragma once
// What the two check overlays share: the white page, the header strip with its back button,
// the list of draws under it, reading the game's list file, and the row of one draw (draw
// number, date line, balls lit from the picks). Each overlay keeps only what differs.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball.h"
#include "screens/common/check_rules.h"
#include "screens/common/layout.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class ImageButton;
}

namespace lumora::screens::check_overlay {

inline constexpr float kHeaderHeight = layout::kStripHeight;
inline constexpr float kRowHeight = 66;

// The list from the header strip's middle down to the screen's bottom edge, across the side
// margins; its end stays clear of the tab bar's band.
platform::TableView& add_list(platform::Group& root, const ScreenContext& ctx, int rows,
                              platform::TableView::RowRender render);

// The header strip ("images/panel.png") across the top, over the list's top edge, with the
// back button `back_image` at its left end; releasing it closes the overlay at once.
platform::ImageButton& add_header(platform::Group& root, ScreenContext& ctx,
                                  const std::string& back_image);

// The draw list of game `code`, read whole from its documents file, or from its seed copy
// when that cannot be read or holds no list (read_draw_list), or the list of the last reading
// while the documents file is unchanged since; empty, with one log line naming `who`, for a
// code of no game.
DrawList read_draws(const ScreenContext& ctx, int code, std::string_view who);

// The decoder keeps its buffers from one opening to the next (about three times the list's
// file), and the decoded lists are kept for the next opening; both go with the screen that
// opens the overlays, when it is left.
void release_list_buffers(const ScreenContext& ctx);

// One row of draw `rec`: "Draw Number:" over the draw number, then "Draw Date:" and `date`
// on a third line when there is a date, and the balls; each ball's group is named
// draw_<index>_no<k>. The texts and balls keep to the content column.
void build_row(platform::Group& row, const ScreenContext& ctx, const DrawRecord& rec,
               std::optional<std::string_view> date, std::span<const Ball> balls, int index);

// Which date a row shows: draw_date_cn (check results) or draw_date_en (favourite check).
enum class DateField { cn, en };

// Row `index` of `draws` for the overlay's game `view`, as build_row draws it, its balls lit
// from the pick state in myapp as it is now. Nothing without a game or such a draw.
void build_draw_row(platform::Group& row, const ScreenContext& ctx,
                    const check_rules::CheckView* view, const std::vector<DrawRecord>& draws,
                    int index, DateField date);

}  // namespace lumora::screens::check_overlay
