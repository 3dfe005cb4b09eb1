#pragma once

#include <string_view>
#include <vector>

#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/records.h"
#include "core/utility.h"

namespace lumora {

// Start-up's data steps: every list of `app` set empty, every data file seeded in table
// order, then favourite_draw, prizeinfo (大樂透's prize file), power_ball_list, big_lotto_list,
// today_lotto_list, star_lotto_list, doublewin_result and hotcoldnumber loaded from the
// documents directory. A list file that does not decode loads from its seed copy; an
// undecodable favourites file loads as no favourites and is set aside first. One log line each.
void seed_and_load(Utility& store, MyApp& app);

// Reads the named data file into the decoder's own buffer (its file_* decoders then parse it
// in place); false when it cannot be read.
bool read_into(JsonDecoder& decoder, const Utility& store, std::string_view name,
               Dir which = Dir::documents);

// The loaders seed_and_load uses, for screens that read a file straight from disk. `decoder`
// keeps parser buffers between calls; without one a fresh decoder is used.
DrawList load_draw_list(const Utility& store, std::string_view name,
                        JsonDecoder* decoder = nullptr);
PrizeList load_prize_list(const Utility& store, std::string_view name,
                          JsonDecoder* decoder = nullptr);
HotColdList load_hotcold_list(const Utility& store, std::string_view name,
                              JsonDecoder* decoder = nullptr);
// "user_fav.json" from the documents directory. A file that does not decode is set aside and
// gives no favourites; one with elements that are not objects gives the others and a copy of
// the file is kept aside, so a later rewrite loses nothing.
std::vector<FavouriteRecord> load_favourites(Utility& store, JsonDecoder* decoder = nullptr);

}  // namespace lumora
