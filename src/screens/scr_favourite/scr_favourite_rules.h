#pragma once
// The favourites screen's rules: how a favourite of each game is shown on its row, how it is
// handed to the favourite check through the pick state, and the delete with its rewrite of
// the favourites file. Plain logic over favourite_draw, the pick state and the store.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/favourites_file.h"
#include "core/records.h"
#include "core/utility.h"
#include "screens/common/ball.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace lumora::screens::favourite {

// How the favourites of one game are shown and checked: what differs from the game catalogue
// on this screen.
struct FavGame {
  int code = 0;           // the favourite's drawtype; 0 for no game the app knows
  std::string_view logo;  // "" for none
  std::string_view ball_image;
  int row_balls = 0;         // no1..no<row_balls> on the row's balls
  bool second_zone = false;  // 威力彩: no7 on a red ball, and the check's second-zone pick
  int check_range = 0;       // main balls 1..check_range set by the check; 0: no check
};

// The game of a favourite by its drawtype; a record of any other drawtype (or none) gets the
// stand-in: no logo, six green balls and no check.
const FavGame& fav_game(const FavouriteRecord& f);

// The balls of a favourite's row, left to right, all shown and lit: each number as stored (a
// JSON number or a text), or a blank ball for a field that is missing or holds anything else.
std::vector<Ball> row_balls(const FavouriteRecord& f);

// The pick state this screen hands over: both zones made anew, hidden and unselected.
void fill_hidden_zones(checking::Zones z);

// Hands favourite `f` to the check. Main balls 1..check_range are selected where their id is
// one of the numbers on the row and unselected elsewhere; balls beyond the range are not
// touched. For 威力彩 the second-zone ball of no7 is selected and the others not; for the other
// games every second-zone ball is unselected. Returns the overlay's draw_type, or nothing
// (the pick state as it was, one log line) for a record of no known game.
std::optional<int> select_for_check(checking::Zones z, const FavouriteRecord& f);

// The favourites as the file holds them after deleting element `index`: one new record per
// remaining favourite, in order, with draw_no its 1-based position (a number), drawtype,
// no1..no8 and cdate copied (a field the favourite lacks stays absent), and used true.
// Nothing for an index beyond the list.
std::optional<std::vector<FavouriteRecord>> after_delete(const std::vector<FavouriteRecord>& favs,
                                                         std::size_t index);

// The delete as a whole, a read-modify-write of "user_fav.json" (update_favourites): the set
// the row showed is found in the file as it is now (where the row showed it, else anywhere) and
// the rest rewritten as after_delete gives them. favs: the favourites as the file holds them
// afterwards. A set the file no longer holds deletes nothing (done). A write that fails leaves
// the file as it was and its sets in favs, the deleted one among them (done false). An index
// beyond the list changes nothing.
FavouritesUpdate delete_favourite(Utility& store, const std::vector<FavouriteRecord>& favs,
                                  std::size_t index);

// favourite_draw read afresh from "user_fav.json" as the screen is built; a file that gives
// nothing (it is kept from being rewritten) leaves `current`, so no later write loses a set.
std::vector<FavouriteRecord> reload(Utility& store, const std::vector<FavouriteRecord>& current);

}  // namespace lumora::screens::favourite
