#pragma once
// The picker's rules: which balls each game shows, toggling, what counts as a valid set, the
// lucky pick and how a saved set is filled. Plain logic over the pick state and the
// favourites list; the view turns touches into these calls and draws their result.

#include <cstddef>
#include <functional>
#include <vector>

#include "screens/common/theme.h"
#include "core/games.h"
#include "core/myapp.h"
#include "core/records.h"

namespace lumora::screens::checking {

inline constexpr int kMainBalls = 49;
inline constexpr int kSecondBalls = 8;
inline constexpr float kSelectedOpacity = theme::kLitOpacity;
inline constexpr float kUnselectedOpacity = theme::kDimOpacity;
// The selector's games, left to right; the first (威力彩) is shown each time the screen is
// entered.
inline constexpr auto kCheckingGames = offered_games<Consumer::number_checking>();
inline constexpr int kFirstGame = kCheckingGames.front();
inline constexpr int kStoredNumbers = 7;  // no1..no7 of a saved set

// The pick state as the picker sees it: the two zones held by myapp.
struct Zones {
  std::vector<NumberBall>& main;    // lucky_no, element i-1 has id i
  std::vector<NumberBall>& second;  // lucky_no2
};
inline Zones zones_of(MyApp& app) { return {app.lucky_no, app.lucky_no2}; }

// Draws j uniformly from lo..hi, both included (the app's generator).
using UniformInt = std::function<int(int lo, int hi)>;

// The place of a checking game in the selector (0 first), or -1.
int selector_index(int game);

// The pick rule of a checking game (1, 2 or 3); nullptr for any other code.
const PickRule* checking_rule(int game);
// Main-zone balls shown for a game: 38, 49 or 39 (0 for a code the picker does not offer).
int main_range(int game);
bool has_second_zone(int game);

// Both zones made anew: 49 and 8 balls with ids 1.., hidden and unselected.
void fill_zones(Zones z);

// Hides and unselects every ball, then shows the game's main balls 1..N (and for 威力彩 the
// second zone) unselected. Used by selecting a game, by reset and before a lucky pick.
void show_game(Zones z, int game);

// Selects an unselected ball and unselects a selected one. A hidden ball takes no press:
// false, nothing changes.
bool toggle(NumberBall& ball);

// Selected balls among main 1..limit (or second 1..8), ascending by id.
std::vector<int> selected_ids(const std::vector<NumberBall>& balls, int limit);

// Whether the selection of the game's shown balls is a set that can be checked.
bool is_valid_set(const Zones& z, int game);

// The numbers 1..n shuffled in place: for i from n down to 2, j uniform in 1..i, swap i and j.
std::vector<int> shuffled(int n, const UniformInt& uniform);

// Clears the game as show_game does and selects k distinct main balls (and for 威力彩 one
// second-zone ball) from shuffles drawn with `uniform`.
void lucky_pick(Zones z, int game, const UniformInt& uniform);

// Stores the current selection of `game` in `favs` (slot by the placeholder rule): the K-th
// selected main ball 1..N into noK (at most seven), for 威力彩 the second-zone pick into no7,
// used true, drawtype the game. Returns the index of the record written.
std::size_t save_pick(std::vector<FavouriteRecord>& favs, const Zones& z, int game);

// The screen's own state while it exists.
struct PickerState {
  int game = kFirstGame;
  bool can_save = false;
};

// What the screen is on each entry: 威力彩 with nothing picked, saving not allowed.
void enter(PickerState& s, Zones z);

}  // namespace lumora::screens::checking
