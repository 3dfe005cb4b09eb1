// The list decoders give exactly what the DOM parser's reading of the same bytes gives: the
// same lists (texts, kinds, presence), the same skipped elements, and nothing for every
// document that parser refuses, however deep or wherever the fault sits.

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json_codec.h"
#include "fuzz_input.h"
#include "reference_decoder.h"

namespace {

// The app keeps the fields a set does not take as their JSON text stood; the reference has only
// the parsed value, which it writes with the DOM serializer. The app's texts are written that way
// too before the two are compared.
template <typename Records>
Records as_the_reference_writes(Records records) {
  if constexpr (std::is_same_v<Records, std::optional<std::vector<lumora::FavouriteRecord>>>) {
    if (!records) return records;
    simdjson::dom::parser parser;
    for (lumora::FavouriteRecord& r : *records) {
      for (lumora::KeptField& k : r.kept) {
        simdjson::dom::element value;
        if (parser.parse(k.json).get(value) != simdjson::SUCCESS) std::abort();
        k.json = simdjson::to_string(value);
      }
    }
  }
  return records;
}

template <typename Decode, typename Reference>
void same(std::string_view input, Decode decode, Reference reference) {
  lumora::DecodeStats got_stats, want_stats;
  const auto got = as_the_reference_writes(decode(input, &got_stats));
  const auto want = reference(input, &want_stats);
  if (got != want) std::abort();
  if (want && got_stats.skipped != want_stats.skipped) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = lumora::fuzz::fuzz_input(data, size);
  same(input, lumora::decode_draw_list, lumora::fuzz::reference_draw_list);
  same(input, lumora::decode_prize_list, lumora::fuzz::reference_prize_list);
  same(input, lumora::decode_hotcold_list, lumora::fuzz::reference_hotcold_list);
  same(input, lumora::decode_favourites, lumora::fuzz::reference_favourites);
  // The app's decoder, parsing a padded text in place and keeping its parser between inputs.
  static lumora::JsonDecoder decoder;
  std::string padded(input);
  padded.reserve(padded.size() + lumora::json_padding());
  if (decoder.draw_list(padded) != lumora::fuzz::reference_draw_list(input, nullptr)) std::abort();
  if (as_the_reference_writes(decoder.favourites(padded)) !=
      lumora::fuzz::reference_favourites(input, nullptr)) {
    std::abort();
  }
  return 0;
}
