#include "core/favourites_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/file_lock.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "core/startup_data.h"
#include "log/log.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

const std::string kFile(kFavouritesFile);

// The kept fields that take part in a set's identity: all but those of draw_no and used.
std::vector<KeptField> identity_fields(const FavouriteRecord& r) {
  std::vector<KeptField> kept = r.kept;
  std::erase_if(kept, [](const KeptField& k) { return k.name == "draw_no" || k.name == "used"; });
  return kept;
}

bool holds_set(const std::vector<FavouriteRecord>& favs, const FavouriteRecord& r) {
  return std::any_of(favs.begin(), favs.end(),
                     [&r](const FavouriteRecord& f) { return same_set(f, r); });
}

// The set-aside copies of the favourites file, by their number, lowest first.
std::vector<std::pair<int, fs::path>> set_aside_files(const Utility& store) {
  const std::string prefix = kFile + ".unreadable-";
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(store.documents_dir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    int n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, n);
    if (error == std::errc() && end == last && first != last) found.emplace_back(n, entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The sets of a set-aside file that can be taken back whole; nothing (and why) otherwise.
std::optional<std::vector<FavouriteRecord>> sets_to_take_back(const fs::path& path,
                                                              std::string& why) {
  JsonDecoder decoder;
  if (!decoder.read_file(path)) {
    why = "cannot be read";
    return std::nullopt;
  }
  DecodeStats stats;
  std::optional<std::vector<FavouriteRecord>> sets = decoder.file_favourites(&stats);
  if (!sets) {
    why = "does not hold a JSON list";
    return std::nullopt;
  }
  // A copy kept for elements that are not sets: those would be lost, and its sets are the
  // file's own, which the user may have deleted since.
  if (stats.skipped > 0) {
    why = "holds elements that are not sets";
    return std::nullopt;
  }
  return sets;
}

}  // namespace

bool same_set(const FavouriteRecord& a, const FavouriteRecord& b) {
  return a.drawtype == b.drawtype && a.numbers == b.numbers && a.cdate == b.cdate &&
         identity_fields(a) == identity_fields(b);
}

FavouritesUpdate update_favourites(Utility& store, const std::vector<FavouriteRecord>& in_memory,
                                   const FavouritesChange& change) {
  FavouritesUpdate result{in_memory, false};
  const std::optional<fs::path> lock_path = store.path_of(kFavouritesLockFile, Dir::documents);
  const FileLock lock(*lock_path, kFavouritesLockWait);
  if (lock.unavailable()) {
    // Nothing can be written there, most likely; the write says whether it can.
    log_warning(kFile + ": the favourites lock file cannot be opened; writing without it");
  } else if (!lock.held()) {
    log_error(kFile + ": another instance of the app holds the favourites lock; not written");
    return result;
  }
  std::optional<std::vector<FavouriteRecord>> read =
      read_favourites(store, nullptr, UnreadableFavourites::leave);
  if (read) {
    result.favs = std::move(*read);
  } else if (store.has_document(kFavouritesFile)) {
    return result;  // unreadable and left in place, or held: logged
  }
  std::vector<FavouriteRecord> favs = result.favs;
  if (!change(favs)) {
    result.done = true;
    return result;
  }
  if (!store.savedata(kFavouritesFile, Dir::documents, favs)) return result;
  result.favs = std::move(favs);
  result.done = true;
  return result;
}

bool save_favourite(Utility& store, MyApp& app,
                    const std::function<std::size_t(std::vector<FavouriteRecord>&)>& add) {
  FavouriteRecord added;
  const auto with_new_set = [&](std::vector<FavouriteRecord>& favs) {
    for (const FavouriteRecord& r : app.favourite_unsaved) {
      if (!holds_set(favs, r)) favs.push_back(r);
    }
    added = favs.at(add(favs));
    return true;
  };
  FavouritesUpdate update = update_favourites(store, app.favourite_draw, with_new_set);
  if (update.done) {
    app.favourite_draw = std::move(update.favs);
    app.favourite_unsaved.clear();
    return true;
  }
  // Not written: the list shows the set all the same, and the next save writes it.
  with_new_set(update.favs);
  app.favourite_draw = std::move(update.favs);
  app.favourite_unsaved.push_back(std::move(added));
  return false;
}

void merge_set_aside_favourites(Utility& store, std::vector<FavouriteRecord>& favs) {
  for (const auto& [n, path] : set_aside_files(store)) {
    std::string why;
    const std::optional<std::vector<FavouriteRecord>> sets = sets_to_take_back(path, why);
    if (!sets) {
      log_debug(path.string() + " " + why + "; it stays aside");  // said when it was set aside
      continue;
    }
    int taken = 0;
    FavouritesUpdate update =
        update_favourites(store, favs, [&](std::vector<FavouriteRecord>& list) {
          for (const FavouriteRecord& r : *sets) {
            if (!holds_set(list, r)) {
              list.push_back(r);
              ++taken;
            }
          }
          return taken > 0;
        });
    if (!update.done) {
      log_warning(path.string() + ": its sets could not be written back; it stays aside");
      return;
    }
    favs = std::move(update.favs);
    std::error_code ec;
    fs::remove(path, ec);
    log_warning(kFile + ": took back " + std::to_string(taken) + " set(s) from " + path.string() +
                (ec ? " (it could not be removed)" : ", which is removed"));
  }
}

}  // namespace lumora
