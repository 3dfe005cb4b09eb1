#pragma once

#include <array>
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
};

struct GameInfo {
  int code = 0;
  std::string_view name;        // as in the app's texts; "" for doublewin, shown by logo only
  std::string_view list_field;  // the list in MyApp
  std::string_view data_file;
  std::string_view prize_file;  // "" when the game has no prize table
  NumberLayout layout;
  PickRule pick;
  std::string_view ball_image;
  std::string_view red_ball_image;  // for no<apart_index>; "" when none
  std::string_view logo;
  std::string_view second_logo;  // shown beside (or, for code 4, under) the logo; "" when none
};

inline constexpr std::array<GameInfo, 6> kGames = {{
    {1, "威力彩", "power_ball_list", "power_ball_list.json", "powerball_prizeinfo.json",
     {7, 6, 7}, {38, 6, 6, 8, 1, 6}, "images/green.png", "images/red.png",
     "logo/power_ball_logo.png", "logo/38_lottery.png"},
    {2, "大樂透", "big_lotto_list", "big_lotto_list.json", "biglotto_prizeinfo.json",
     {7, 6, 7}, {49, 6, 0, 0, 0, 6}, "images/orange.png", "images/red.png",
     "logo/big_lottery_logo.png", "logo/49_lottery.png"},
    {3, "今彩539", "today_lotto_list", "today_lotto_list.json", "today539_prizeinfo.json",
     {5, 5, 0}, {39, 5, 5, 0, 0, 5}, "images/yellow.png", "", "logo/539_lottery.png",
     "logo/39_lottery.png"},
    // One list for both star games: no1..no4 the 4星彩 result, no5..no7 the 3星彩 result.
    {4, "4星彩/3星彩", "star_lotto_list", "star_lotto_list.json", "", {7, 4, 0}, {},
     "images/star.png", "", "logo/4_star_lottery.png", "logo/3_star_lottery.png"},
    // Picks of 7 of 1..40 exist only as stored favourites.
    {6, "大福彩", "daifullchoi_result", "daifullchoi_result.json", "", {7, 7, 0},
     {40, 7, 7, 0, 0, 0}, "images/yellow.png", "", "logo/taifullchoi_logo.png", ""},
    {7, "", "doublewin_result", "doublewin_result.json", "doublewin_prizeinfo.json",
     {12, 12, 0}, {}, "images/doublewin_circle.png", "", "logo/doublewin_logo.png", ""},
}};

// The game of a code, or nullptr (there is no code 5).
constexpr const GameInfo* find_game(int code) {
  for (const GameInfo& g : kGames) {
    if (g.code == code) return &g;
  }
  return nullptr;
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
};

namespace detail {
inline constexpr int kFeedCodes[] = {1, 2, 3, 4, 7};
inline constexpr int kPrizeCodes[] = {1, 2, 3, 7};
inline constexpr int kHistoryCodes[] = {1, 2, 3, 4, 7};
inline constexpr int kCheckingCodes[] = {1, 2, 3};
inline constexpr int kFavouriteCodes[] = {1, 2, 3, 6};
inline constexpr int kAnalysisCodes[] = {1, 2, 3, 4};
inline constexpr int kHotColdCodes[] = {1, 2, 3, 6};
}  // namespace detail

// The codes a consumer accepts, in the order they are offered.
constexpr std::span<const int> accepted_codes(Consumer c) {
  switch (c) {
    case Consumer::feed_request:
      return detail::kFeedCodes;
    case Consumer::prize:
      return detail::kPrizeCodes;
    case Consumer::draw_history:
      return detail::kHistoryCodes;
    case Consumer::number_checking:
      return detail::kCheckingCodes;
    case Consumer::favourite:
      return detail::kFavouriteCodes;
    case Consumer::analysis:
      return detail::kAnalysisCodes;
    case Consumer::hot_cold:
      return detail::kHotColdCodes;
  }
  return {};
}

constexpr bool accepts(Consumer c, int code) {
  for (int accepted : accepted_codes(c)) {
    if (accepted == code) return true;
  }
  return false;
}

// The twelve data files, in the order start-up seeds them.
inline constexpr std::array<std::string_view, 12> kSeedOrder = {
    "power_ball_list.json",     "big_lotto_list.json",     "today_lotto_list.json",
    "star_lotto_list.json",     "daifullchoi_result.json", "doublewin_result.json",
    "biglotto_prizeinfo.json",  "today539_prizeinfo.json", "powerball_prizeinfo.json",
    "doublewin_prizeinfo.json", "user_fav.json",           "hotcoldnumber.json"};

inline constexpr std::string_view kFavouritesFile = "user_fav.json";
inline constexpr std::string_view kHotColdFile = "hotcoldnumber.json";
// The prize table start-up loads into prizeinfo (大樂透's).
inline constexpr std::string_view kStartupPrizeFile = "biglotto_prizeinfo.json";

}  // namespace lumora
