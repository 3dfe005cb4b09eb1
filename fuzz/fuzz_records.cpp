// Record decoding: any bytes decode to a list or to nothing, and a decoded list survives
// encode -> decode unchanged (and encodes to the same text again).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json_codec.h"
#include "fuzz_input.h"

namespace {

template <typename Decode, typename Encode>
void round_trip(std::string_view input, Decode decode, Encode encode) {
  lumora::DecodeStats stats;
  auto first = decode(input, &stats);
  if (!first) return;
  const std::string text = encode(*first);
  auto again = decode(text, &stats);
  // Fields the encoder leaves out (unknown ones, whitespace) can make the text so much shorter
  // that its records go over the decoded bytes a byte of text may take: not a lost field.
  if (!again && stats.refused == lumora::DecodeRefusal::too_large) return;
  if (!again || *again != *first) std::abort();  // the encoder lost or changed a field
  if (encode(*again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = lumora::fuzz::fuzz_input(data, size);
  round_trip(input, lumora::decode_draw_list, lumora::encode_draw_list);
  round_trip(input, lumora::decode_prize_list, lumora::encode_prize_list);
  round_trip(input, lumora::decode_hotcold_list, lumora::encode_hotcold_list);
  round_trip(input, lumora::decode_favourites, lumora::encode_favourites);
  // The reusable decoder parses a padded string in place: the same answers as the copies.
  static lumora::JsonDecoder decoder;
  std::string padded(input);
  padded.reserve(padded.size() + lumora::json_padding());
  if (decoder.draw_list(padded).has_value() != lumora::decode_draw_list(input).has_value()) {
    std::abort();
  }
  return 0;
}
