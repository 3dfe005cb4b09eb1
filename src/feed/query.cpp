/*
 * Builds the prize table's address, encoding byte by byte the two values that come from draw
 * records.
 */
#include "feed/query.h"

#include "feed/endpoints.h"

namespace lumora::feed {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percent_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, the byte 0xE5 would be negative and c >> 4 would index before kHex. As
    // unsigned it gives 14 and 5, written %E5.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string prize_address(std::string_view results_server, std::string_view draw_type,
                          std::string_view draw_no) {
  std::string url(results_server);
  url += kPrizePath;
  url += percent_encode(draw_type);
  url += kPrizeDrawNoKey;
  url += percent_encode(draw_no);
  return url;
}

}  // namespace lumora::feed
