#pragma once
// The read-modify-writes of "user_fav.json". Two instances of the app may share a documents
// directory: each save and delete reads the file again under the favourites lock and makes its
// own change to what it finds there, so neither loses the other's sets.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "core/myapp.h"
#include "core/records.h"
#include "core/utility.h"

namespace lumora {

inline constexpr std::string_view kFavouritesLockFile = ".user_fav.json.lock";
// A save takes milliseconds; an instance that holds the lock longer is stopped or hung.
inline constexpr std::chrono::milliseconds kFavouritesLockWait{2000};

struct FavouritesUpdate {
  std::vector<FavouriteRecord> favs;  // the favourites as the file holds them now
  bool done = false;                  // the change is in the file (or there was none to make)
};

// A change to the favourites as the file holds them; false when there is nothing to write.
using FavouritesChange = std::function<bool(std::vector<FavouriteRecord>& favs)>;

// Under the favourites lock: reads "user_fav.json", applies `change` and writes the result
// whole. A missing file reads as `in_memory` (the sets this run shows), as does one that does
// not decode (set aside first, as read_favourites does). Nothing is written (done false, favs
// the sets read, or `in_memory`) when the lock does not come within kFavouritesLockWait, the
// file exists but cannot be read, or the write fails; one log line says which.
FavouritesUpdate update_favourites(Utility& store, const std::vector<FavouriteRecord>& in_memory,
                                   const FavouritesChange& change);

// A save: `add` puts one new set into the list and returns its index. Sets of earlier saves of
// this run that could not be written (app.favourite_unsaved) go in first, each unless the file
// holds the same set. app.favourite_draw becomes the list with the new set whether or not it
// was written, and a set that was not joins favourite_unsaved. True when it was written.
bool save_favourite(Utility& store, MyApp& app,
                    const std::function<std::size_t(std::vector<FavouriteRecord>&)>& add);

// Whether two records hold the same set: equal but for draw_no and used, which a delete's
// rewrite renumbers and sets.
bool same_set(const FavouriteRecord& a, const FavouriteRecord& b);

// At start-up: every "user_fav.json.unreadable-<n>" that can now be read and decodes whole
// (every element a set) gives its sets back. They are appended to `favs` after the sets the
// file holds, oldest file (lowest n) first and each in its own order, every one unless the list
// holds the same set; the list is written, and then the set-aside file is removed. A file that
// does not qualify, or whose sets cannot be written, stays aside (one log line).
void merge_set_aside_favourites(Utility& store, std::vector<FavouriteRecord>& favs);

}  // namespace lumora
