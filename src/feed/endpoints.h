#pragma once
// The results server's contract: paths, dispatch codes and log labels.

#include <array>
#include <string_view>

namespace lumora::feed {

struct ListEndpoint {
  int dispatch_code;             // the game code of the list's game
  std::string_view path;         // appended to results_server
  std::string_view name;         // the list's field in myapp, for log lines
  std::string_view count_label;  // logged with the record count; "" for none
};

// In the order the launch and latest results screens send them.
inline constexpr std::array<ListEndpoint, 5> kListEndpoints = {{
    {1, "/taiwan/power_ball_list.php?", "power_ball_list", "myApp.power_ball_list.json:"},
    {2, "/taiwan/big_lotto_list.php?", "big_lotto_list", "myApp.big_lotto_list:"},
    {3, "/taiwan/today_lotto_list.php?", "today_lotto_list", "myApp.today_lotto_list:"},
    {4, "/taiwan/star_lotto_list.php?", "star_lotto_list", "myApp.star_lotto_list:"},
    {7, "/taiwan/doublewin_result.php?", "doublewin_result", ""},
}};

inline constexpr std::string_view kHotColdPath = "/taiwan/hotcoldnumber.php?";
// Followed by the draw_type value, "&draw_no=" and the draw_no value.
inline constexpr std::string_view kPrizePath = "/taiwan/get_prize_info.php?&draw_type=";
inline constexpr std::string_view kPrizeDrawNoKey = "&draw_no=";

inline constexpr std::string_view kNetworkError = "Network error!";

// The endpoint of a dispatch code, or nullptr for a code the feed does not serve.
constexpr const ListEndpoint* find_list_endpoint(int dispatch_code) {
  for (const ListEndpoint& e : kListEndpoints) {
    if (e.dispatch_code == dispatch_code) return &e;
  }
  return nullptr;
}

}  // namespace lumora::feed
