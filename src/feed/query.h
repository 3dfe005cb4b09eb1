#pragma once
// Building request addresses from values that come from server data.

#include <string>
#include <string_view>

namespace lumora::feed {

// Percent-encodes everything but RFC 3986's unreserved characters, so a value
// can never add a query key, end the query or change the path. Digits and
// letters pass unchanged.
std::string percent_encode(std::string_view value);

// results_server + "/taiwan/get_prize_info.php?&draw_type=" + draw_type +
// "&draw_no=" + draw_no, both values percent-encoded.
std::string prize_address(std::string_view results_server, std::string_view draw_type,
                          std::string_view draw_no);

}  // namespace lumora::feed
