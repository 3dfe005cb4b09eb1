#pragma once
// The results server's contract: paths, dispatch codes and log labels (the lists' from the
// game catalogue).

#include <array>
#include <cstddef>
#include <string_view>

#include "core/games.h"

namespace lumora::feed {

struct ListEndpoint {
  int dispatch_code;             // the game code of the list's game
  std::string_view path;         // appended to results_server
  std::string_view name;         // the list's field in myapp, for log lines
  std::string_view count_label;  // logged with the record count; "" for none
};

namespace detail {
constexpr auto list_endpoints() {
  std::array<ListEndpoint, offered_count(Consumer::feed_request)> out{};
  std::size_t n = 0;
  for (int code : offered_games<Consumer::feed_request>()) {
    const GameInfo& g = *find_game(code);
    out[n++] = {g.code, g.feed.path, g.list_field, g.feed.count_label};
  }
  return out;
}
}  // namespace detail

// Every game the catalogue has the feed refresh, in the order the launch and latest results
// screens send them.
inline constexpr auto kListEndpoints = detail::list_endpoints();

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
