#pragma once
// A record's numbers as balls: the one place that turns no<k> fields into what a ball shows.

#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"
#include "screens/common/ball.h"

namespace lumora::screens {

// The ball of no<k> on `image`: its text exactly as received, shown only when the record has
// the field (and a record is there at all).
Ball record_ball(const DrawRecord* r, int k, std::string_view image);

// no<first>..no<last> of `r` on the game's own balls: the one that stands apart (the second
// zone or special number) on the game's red ball, the rest on its ball image.
std::vector<Ball> game_balls(const GameInfo& g, const DrawRecord* r, int first, int last);

}  // namespace lumora::screens
