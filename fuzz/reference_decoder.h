#pragma once
// The list decoders over simdjson's DOM parser, as the app read its lists before it moved to
// On-Demand; fuzz_decode_same holds the app's decoders to the same answers.

#include <optional>
#include <string_view>
#include <vector>

#include "core/json_codec.h"
#include "core/records.h"

namespace lumora::fuzz {

std::optional<std::vector<DrawRecord>> reference_draw_list(std::string_view json,
                                                           DecodeStats* stats);
std::optional<std::vector<PrizeRecord>> reference_prize_list(std::string_view json,
                                                             DecodeStats* stats);
std::optional<std::vector<HotColdRecord>> reference_hotcold_list(std::string_view json,
                                                                 DecodeStats* stats);
std::optional<std::vector<FavouriteRecord>> reference_favourites(std::string_view json,
                                                                 DecodeStats* stats);

}  // namespace lumora::fuzz
