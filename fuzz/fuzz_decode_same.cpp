// The list decoders give exactly what the DOM parser's reading of the same bytes gives: the
// same lists (texts, kinds, presence), the same skipped elements, and nothing for every
// document that parser refuses, however deep or wherever the fault sits. A list over its kind's
// cap (ListCap) is the one thing they refuse that the parser takes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json_codec.h"
#include "fuzz_input.h"
#include "reference_decoder.h"

namespace {

// Whether `got` (with its stats) is what the reference's `want` gives, a cap aside.
template <typename List>
bool agree(const List& got, const lumora::DecodeStats& got_stats, const List& want,
           std::size_t record_cap) {
  using lumora::DecodeRefusal;
  if (got_stats.refused == DecodeRefusal::too_many_records) {
    return !got && (!want || want->size() > record_cap);
  }
  if (got_stats.refused == DecodeRefusal::too_large) return !got;
  return got == want;
}

template <typename Decode, typename Reference>
void same(std::string_view input, Decode decode, Reference reference, std::size_t record_cap) {
  lumora::DecodeStats got_stats, want_stats;
  const auto got = decode(input, &got_stats);
  const auto want = reference(input, &want_stats);
  if (!agree(got, got_stats, want, record_cap)) std::abort();
  if (got && got_stats.skipped != want_stats.skipped) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = lumora::fuzz::fuzz_input(data, size);
  same(input, lumora::decode_draw_list, lumora::fuzz::reference_draw_list,
       lumora::kDrawListCap.records);
  same(input, lumora::decode_prize_list, lumora::fuzz::reference_prize_list,
       lumora::kPrizeListCap.records);
  same(input, lumora::decode_hotcold_list, lumora::fuzz::reference_hotcold_list,
       lumora::kHotColdListCap.records);
  same(input, lumora::decode_favourites, lumora::fuzz::reference_favourites,
       lumora::kFavouriteListCap.records);
  // The app's decoder, parsing a padded text in place and keeping its parser between inputs.
  static lumora::JsonDecoder decoder;
  std::string padded(input);
  padded.reserve(padded.size() + lumora::json_padding());
  lumora::DecodeStats stats;
  if (!agree(decoder.draw_list(padded, &stats), stats,
             lumora::fuzz::reference_draw_list(input, nullptr), lumora::kDrawListCap.records)) {
    std::abort();
  }
  if (!agree(decoder.favourites(padded, &stats), stats,
             lumora::fuzz::reference_favourites(input, nullptr),
             lumora::kFavouriteListCap.records)) {
    std::abort();
  }
  return 0;
}
