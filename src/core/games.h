#pragma once
// The game catalogue: everything the app knows per game, in one entry of kGames. Start-up, the
// feed and every screen's per-game table are worked out from it, so a game is added (or
// retired) here, with its pictures, its ball colours (screens/common/theme.h) and its history
// (tools/make_data). The tests tie each consumer back to this table.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace lumora {

// What a player may pick for a game. Zero ranges mean the zone does not exist.
struct PickRule {
  int main_range = 0;  // main-zone numbers 1..main_range; 0: the game takes no picks
  int main_min = 0;    // a valid set has at least main_min main numbers ...
  int main_max = 0;    // ... and at most main_max (0: no upper limit)
  int second_range = 0;  // second-zone numbers 1..second_range; 0: no second zone
  int second_count = 0;  // exactly this many second-zone numbers
  int lucky_count = 0;   // main numbers of a lucky pick (0: none)
};

// How no1..no12 of a DrawRecord are laid out for a game.
struct NumberLayout {
  int count = 0;         // no1..no<count> carry numbers
  int main_count = 0;    // no1..no<main_count> are the main numbers (first result)
  int apart_index = 0;   // no<apart_index> stands apart (red ball); 0: none
  // no1..no<main_count> and the rest are the results of two games, each beside its own logo.
  bool two_results = false;
  int wrap = 0;  // a list row breaks its balls after no<wrap>; 0: one line
};

// The result feed's list request of a game; its dispatch code is the game code.
struct FeedList {
  std::string_view path;         // appended to results_server; "": the feed never asks for it
  std::string_view count_label;  // logged with the record count of an answer; "" for none
};

// Where a game is offered: 0 not at all, otherwise its place there (1 first).
struct GameScreens {
  int home = 0;       // latest results panels, top to bottom
  int history = 0;    // draw history selector, left to right
  int checking = 0;   // number checking selector; the check results overlay's draw_type
  int favourite = 0;  // drawtype of a FavouriteRecord; the favourite check overlay's draw_type
  int analysis = 0;   // result analysis selector
  int hot_cold = 0;   // hot and cold page, top to bottom (draw_type of a HotColdRecord)
};

struct GameInfo {
  int code = 0;
  std::string_view name;        // as in the app's texts; "" for doublewin, shown by logo only
  std::string_view list_field;  // the list in MyApp
  std::string_view data_file;
  std::string_view prize_file;  // "" when the game has no prize table
  int prize_seed = 0;           // the prize file's place among the seeded prize files
  NumberLayout layout;
  PickRule pick;
  std::string_view ball_image;
  std::string_view red_ball_image;  // for no<apart_index>; "" when none
  std::string_view logo;
  std::string_view second_logo;  // beside the logo, or under it for two results; "" when none
  FeedList feed;                 // a game the feed refreshes is also loaded at start-up
  GameScreens shown;
  std::string_view checking_button;       // the number checking selector's button
  std::string_view check_ball;            // main balls on the check results overlay
  std::string_view favourite_check_ball;  // main balls on the favourite check overlay
  int favourite_check_range = 0;  // main balls a favourite's check sets; 0: the pick range
  std::string_view analysis_caption;  // on the result analysis banner
};

// An entry names only what its game has: every field it leaves out keeps its default ("",
// 0, none), which GCC would otherwise warn about field by field.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline constexpr std::array<GameInfo, 6> kGames = {{
    {.code = 1,
     .name = "威力彩",
     .list_field = "power_ball_list",
     .data_file = "power_ball_list.json",
     .prize_file = "powerball_prizeinfo.json",
     .prize_seed = 3,
     .layout = {.count = 7, .main_count = 6, .apart_index = 7},
     .pick = {38, 6, 6, 8, 1, 6},
     .ball_image = "images/green.png",
     .red_ball_image = "images/red.png",
     .logo = "logo/power_ball_logo.png",
     .second_logo = "logo/38_lottery.png",
     .feed = {"/taiwan/power_ball_list.php?", "myApp.power_ball_list.json:"},
     .shown = {.home = 3, .history = 1, .checking = 1, .favourite = 1, .analysis = 1,
               .hot_cold = 2},
     .checking_button = "button/btn_type1.png",
     .check_ball = "images/green.png",
     .favourite_check_ball = "images/green.png",
     // The favourite check hands over the picker's whole main zone, as for 大樂透.
     .favourite_check_range = 49,
     .analysis_caption = "威力彩/38樂合彩 (一，四開彩）"},
    {.code = 2,
     .name = "大樂透",
     .list_field = "big_lotto_list",
     .data_file = "big_lotto_list.json",
     .prize_file = "biglotto_prizeinfo.json",
     .prize_seed = 1,
     .layout = {.count = 7, .main_count = 6, .apart_index = 7},
     .pick = {49, 6, 0, 0, 0, 6},
     .ball_image = "images/orange.png",
     .red_ball_image = "images/red.png",
     .logo = "logo/big_lottery_logo.png",
     .second_logo = "logo/49_lottery.png",
     .feed = {"/taiwan/big_lotto_list.php?", "myApp.big_lotto_list:"},
     .shown = {.home = 2, .history = 2, .checking = 2, .favourite = 2, .analysis = 2,
               .hot_cold = 1},
     .checking_button = "button/btn_type2.png",
     .check_ball = "images/orange.png",
     .favourite_check_ball = "images/green.png",
     .analysis_caption = "大樂透/49樂合彩 (二，五開彩）"},
    {.code = 3,
     .name = "今彩539",
     .list_field = "today_lotto_list",
     .data_file = "today_lotto_list.json",
     .prize_file = "today539_prizeinfo.json",
     .prize_seed = 2,
     .layout = {.count = 5, .main_count = 5},
     .pick = {39, 5, 5, 0, 0, 5},
     .ball_image = "images/yellow.png",
     .logo = "logo/539_lottery.png",
     .second_logo = "logo/39_lottery.png",
     .feed = {"/taiwan/today_lotto_list.php?", "myApp.today_lotto_list:"},
     .shown = {.home = 5, .history = 3, .checking = 3, .favourite = 3, .analysis = 3,
               .hot_cold = 4},
     .checking_button = "button/btn_type3.png",
     .check_ball = "images/orange.png",
     .favourite_check_ball = "images/yellow.png",
     .analysis_caption = "今彩539/39樂合彩 (一至六開彩）"},
    // One list for both star games: no1..no4 the 4星彩 result, no5..no7 the 3星彩 result.
    {.code = 4,
     .name = "4星彩/3星彩",
     .list_field = "star_lotto_list",
     .data_file = "star_lotto_list.json",
     .layout = {.count = 7, .main_count = 4, .two_results = true, .wrap = 4},
     .ball_image = "images/star.png",
     .logo = "logo/4_star_lottery.png",
     .second_logo = "logo/3_star_lottery.png",
     .feed = {"/taiwan/star_lotto_list.php?", "myApp.star_lotto_list:"},
     .shown = {.home = 4, .history = 4, .analysis = 4},
     .analysis_caption = "4星彩/3星彩"},
    // No longer drawn: its seed copy is all the app has. Picks of 7 of 1..40 exist only as
    // stored favourites.
    {.code = 6,
     .name = "大福彩",
     .list_field = "daifullchoi_result",
     .data_file = "daifullchoi_result.json",
     .layout = {.count = 7, .main_count = 7},
     .pick = {40, 7, 7, 0, 0, 0},
     .ball_image = "images/yellow.png",
     .logo = "logo/taifullchoi_logo.png",
     .shown = {.favourite = 4, .hot_cold = 3},
     .favourite_check_ball = "images/green.png"},
    {.code = 7,
     .name = "",
     .list_field = "doublewin_result",
     .data_file = "doublewin_result.json",
     .prize_file = "doublewin_prizeinfo.json",
     .prize_seed = 4,
     .layout = {.count = 12, .main_count = 12, .wrap = 6},
     .ball_image = "images/doublewin_circle.png",
     .logo = "logo/doublewin_logo.png",
     .feed = {"/taiwan/doublewin_result.php?", ""},
     .shown = {.home = 1, .history = 5},
    },
}};
#pragma GCC diagnostic pop

// The game of a code, or nullptr (there is no code 5).
constexpr const GameInfo* find_game(int code) {
  for (const GameInfo& g : kGames) {
    if (g.code == code) return &g;
  }
  return nullptr;
}

// The catalogue position of a code (the index of its list in MyApp), or kGames.size().
constexpr std::size_t game_position(int code) {
  for (std::size_t i = 0; i < kGames.size(); ++i) {
    if (kGames[i].code == code) return i;
  }
  return kGames.size();
}

// The parts of the app that take a game code, each accepting its own set of codes.
enum class Consumer {
  feed_request,     // result feed requests
  prize,            // latest results prize buttons; the prize overlay's draw_type
  draw_history,     // draw history game selector
  number_checking,  // number checking game buttons; the check results overlay's draw_type
  favourite,        // drawtype of a FavouriteRecord; the favourite check overlay's draw_type
  analysis,         // result analysis selector
  hot_cold,         // draw_type of a HotColdRecord (compared as text)
  home_panel,       // latest results panels
};

// Where `c` offers `g`: 0 not at all, otherwise its place (1 first). The feed and the prize
// buttons take the games in catalogue order.
constexpr int place_in(Consumer c, const GameInfo& g) {
  const int position = static_cast<int>(game_position(g.code)) + 1;
  switch (c) {
    case Consumer::feed_request:
      return g.feed.path.empty() ? 0 : position;
    case Consumer::prize:
      return g.prize_file.empty() ? 0 : position;
    case Consumer::draw_history:
      return g.shown.history;
    case Consumer::number_checking:
      return g.shown.checking;
    case Consumer::favourite:
      return g.shown.favourite;
    case Consumer::analysis:
      return g.shown.analysis;
    case Consumer::hot_cold:
      return g.shown.hot_cold;
    case Consumer::home_panel:
      return g.shown.home;
  }
  return 0;
}

constexpr std::size_t offered_count(Consumer c) {
  std::size_t n = 0;
  for (const GameInfo& g : kGames) n += place_in(c, g) > 0;
  return n;
}

namespace detail {
template <Consumer C>
constexpr std::array<int, offered_count(C)> offered_codes() {
  std::array<int, offered_count(C)> out{};
  std::size_t n = 0;
  for (const GameInfo& g : kGames) {
    if (place_in(C, g) > 0) out[n++] = g.code;
  }
  // In place order (a handful of games: insertion sort).
  for (std::size_t i = 1; i < n; ++i) {
    for (std::size_t j = i; j > 0 && place_in(C, *find_game(out[j])) <
                                         place_in(C, *find_game(out[j - 1]));
         --j) {
      const int t = out[j];
      out[j] = out[j - 1];
      out[j - 1] = t;
    }
  }
  return out;
}
template <Consumer C>
inline constexpr auto kOffered = offered_codes<C>();
}  // namespace detail

// The codes a consumer accepts, in the order they are offered.
constexpr std::span<const int> accepted_codes(Consumer c) {
  switch (c) {
    case Consumer::feed_request:
      return detail::kOffered<Consumer::feed_request>;
    case Consumer::prize:
      return detail::kOffered<Consumer::prize>;
    case Consumer::draw_history:
      return detail::kOffered<Consumer::draw_history>;
    case Consumer::number_checking:
      return detail::kOffered<Consumer::number_checking>;
    case Consumer::favourite:
      return detail::kOffered<Consumer::favourite>;
    case Consumer::analysis:
      return detail::kOffered<Consumer::analysis>;
    case Consumer::hot_cold:
      return detail::kOffered<Consumer::hot_cold>;
    case Consumer::home_panel:
      return detail::kOffered<Consumer::home_panel>;
  }
  return {};
}

constexpr bool accepts(Consumer c, int code) {
  for (int accepted : accepted_codes(c)) {
    if (accepted == code) return true;
  }
  return false;
}

// The codes `C` offers, in its order, as a fixed-size array (for a screen's own table).
template <Consumer C>
constexpr const auto& offered_games() {
  return detail::kOffered<C>;
}

inline constexpr std::string_view kFavouritesFile = "user_fav.json";
inline constexpr std::string_view kHotColdFile = "hotcoldnumber.json";
// The prize table start-up loads into prizeinfo (大樂透's).
inline constexpr std::string_view kStartupPrizeFile = "biglotto_prizeinfo.json";

namespace detail {
constexpr std::size_t seed_count() {
  std::size_t n = 2;  // the favourites and the hot and cold list
  for (const GameInfo& g : kGames) n += 1 + !g.prize_file.empty();
  return n;
}
constexpr std::array<std::string_view, seed_count()> seed_order() {
  std::array<std::string_view, seed_count()> out{};
  std::size_t n = 0;
  for (const GameInfo& g : kGames) out[n++] = g.data_file;
  for (int place = 1; place <= static_cast<int>(kGames.size()); ++place) {
    for (const GameInfo& g : kGames) {
      if (!g.prize_file.empty() && g.prize_seed == place) out[n++] = g.prize_file;
    }
  }
  out[n++] = kFavouritesFile;
  out[n++] = kHotColdFile;
  return out;
}
}  // namespace detail

// The data files in the order start-up seeds them: every game's list, the prize files, the
// favourites and the hot and cold list.
inline constexpr auto kSeedOrder = detail::seed_order();

}  // namespace lumora
