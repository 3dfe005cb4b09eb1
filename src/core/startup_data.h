#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/records.h"
#include "core/utility.h"

namespace lumora {

// Start-up's data steps: every list of `app` set empty, every data file seeded in table
// order, then favourite_draw, prizeinfo (大樂透's prize file), the list of every game the feed
// refreshes (power_ball_list, big_lotto_list, today_lotto_list, star_lotto_list,
// doublewin_result: catalogue order) and hotcoldnumber loaded from the documents directory. A list or prize file that does not decode loads from its seed copy, which
// then replaces the file; a favourites file that cannot be read or decoded loads as no
// favourites and is kept from being rewritten (read_favourites). One log line each.
void seed_and_load(Utility& store, MyApp& app);

// Reads the named data file into the decoder's own buffer (its file_* decoders then parse it
// in place); false when it cannot be read.
bool read_into(JsonDecoder& decoder, const Utility& store, std::string_view name,
               Dir which = Dir::documents);

// The loaders seed_and_load uses, for screens that read a file straight from disk: the
// documents copy, or its seed copy when that cannot be read or does not decode (one log line;
// start-up alone also puts the seed copy in the file's place), or an empty list when neither
// decodes. `decoder` keeps parser buffers between calls; without one a fresh decoder is used.
std::vector<DrawRecord> read_draw_list(const Utility& store, std::string_view name,
                                       JsonDecoder* decoder = nullptr);
DrawList load_draw_list(const Utility& store, std::string_view name,
                        JsonDecoder* decoder = nullptr);
PrizeList load_prize_list(const Utility& store, std::string_view name,
                          JsonDecoder* decoder = nullptr);
HotColdList load_hotcold_list(const Utility& store, std::string_view name,
                              JsonDecoder* decoder = nullptr);
// "user_fav.json" from the documents directory: its favourites, an empty list for a missing
// or empty file, or nothing when the file cannot be read or decoded. Such a file is never
// replaced: it is set aside byte for byte (renamed to "user_fav.json.unreadable-<n>"), and
// when that fails it is held (Utility::hold) so that no save or delete of this run writes
// over it. A file with elements that are not objects gives the others and a copy of it is
// kept aside (or it is held), so a later rewrite loses nothing.
std::optional<std::vector<FavouriteRecord>> read_favourites(Utility& store,
                                                            JsonDecoder* decoder = nullptr);
// read_favourites with no favourites for a file that gave none, as start-up loads them.
std::vector<FavouriteRecord> load_favourites(Utility& store, JsonDecoder* decoder = nullptr);

}  // namespace lumora
