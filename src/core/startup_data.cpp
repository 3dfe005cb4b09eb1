#include "core/startup_data.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/games.h"
#include "log/log.h"

namespace lumora {

bool read_into(JsonDecoder& decoder, const Utility& store, std::string_view name, Dir which) {
  const std::optional<std::filesystem::path> path = store.path_of(name, which);
  return path && decoder.read_file(*path);
}

namespace {

// Puts the seed copy's bytes (the decoder's last file) in place of a documents file that did not
// decode, so a screen that reads the file itself sees what start-up loaded. A directory by that
// name cannot be renamed over: it is set aside first.
bool replace_by_seed(Utility& store, std::string_view name, std::string_view seed_bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(
          std::filesystem::symlink_status(store.documents_dir() / name, ec)) &&
      !store.set_aside(name)) {
    return false;
  }
  return store.save_list(name, seed_bytes);
}

// The one reader of a list file: the documents copy, or the seed copy when that cannot be read
// or does not decode, which then replaces the file when `repair` is given.
template <typename Record, typename Decode>
std::vector<Record> read_list(const Utility& store, std::string_view name, JsonDecoder* decoder,
                              Decode decode, Utility* repair = nullptr) {
  std::optional<JsonDecoder> own;
  if (!decoder) decoder = &own.emplace();
  DecodeStats stats;
  std::string problem;
  if (read_into(*decoder, store, name, Dir::documents)) {
    if (auto records = (decoder->*decode)(&stats)) {
      if (stats.skipped > 0) {
        log_warning(std::string(name) + ": skipped " + std::to_string(stats.skipped) +
                    " element(s) that are not objects");
      }
      return std::move(*records);
    }
    problem = std::string(name) + " does not hold a JSON list";
  } else {
    problem = std::string(name) + " cannot be read from the documents directory";
  }
  // Server data: the seed copy is a sound stand-in until the next answer rewrites the file.
  if (read_into(*decoder, store, name, Dir::resources)) {
    if (auto records = (decoder->*decode)(&stats)) {
      if (!repair) {
        log_warning(problem + "; loaded its seed copy");
      } else if (replace_by_seed(*repair, name, decoder->file_text())) {
        log_warning(problem + "; loaded its seed copy, which now replaces the file");
      } else {
        log_warning(problem + "; loaded its seed copy (the file could not be replaced)");
      }
      return std::move(*records);
    }
  }
  log_warning(problem + " and its seed copy is unusable; the list starts empty");
  return {};
}

template <typename Record, typename Decode>
std::shared_ptr<const std::vector<Record>> load_list(const Utility& store, std::string_view name,
                                                     JsonDecoder* decoder, Decode decode,
                                                     Utility* repair = nullptr) {
  return std::make_shared<const std::vector<Record>>(
      read_list<Record>(store, name, decoder, decode, repair));
}

bool only_whitespace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The size of the largest of the named documents files, so the decoder grows only once.
std::size_t largest_file(const Utility& store, std::span<const std::string_view> names) {
  std::size_t largest = 0;
  for (std::string_view name : names) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(store.documents_dir() / name, ec);
    if (!ec) largest = std::max(largest, static_cast<std::size_t>(size));
  }
  return largest;
}

}  // namespace

std::vector<DrawRecord> read_draw_list(const Utility& store, std::string_view name,
                                       JsonDecoder* decoder) {
  return read_list<DrawRecord>(store, name, decoder, &JsonDecoder::file_draw_list);
}

DrawList load_draw_list(const Utility& store, std::string_view name, JsonDecoder* decoder) {
  return load_list<DrawRecord>(store, name, decoder, &JsonDecoder::file_draw_list);
}

PrizeList load_prize_list(const Utility& store, std::string_view name, JsonDecoder* decoder) {
  return load_list<PrizeRecord>(store, name, decoder, &JsonDecoder::file_prize_list);
}

HotColdList load_hotcold_list(const Utility& store, std::string_view name,
                              JsonDecoder* decoder) {
  return load_list<HotColdRecord>(store, name, decoder, &JsonDecoder::file_hotcold_list);
}

std::optional<std::vector<FavouriteRecord>> read_favourites(Utility& store, JsonDecoder* decoder) {
  std::optional<JsonDecoder> own;
  if (!decoder) decoder = &own.emplace();
  const std::string file(kFavouritesFile);
  // The user's only data: a file that cannot be taken in whole is moved out of the way before
  // any save rewrites the name, and held where it stands when even that fails.
  const auto keep_out_of_the_way = [&](const std::string& problem) {
    if (const auto aside = store.set_aside(kFavouritesFile)) {
      log_warning(file + " " + problem + "; it is kept as " + aside->string());
    } else {
      store.hold(kFavouritesFile);
      log_warning(file + " " + problem + " and could not be set aside; it is not rewritten");
    }
  };
  if (!read_into(*decoder, store, kFavouritesFile, Dir::documents)) {
    if (!store.has_document(kFavouritesFile)) {
      log_warning(file + " is missing; no favourites");
      return std::vector<FavouriteRecord>();
    }
    keep_out_of_the_way("cannot be read");
    return std::nullopt;
  }
  DecodeStats stats;
  if (auto favs = decoder->file_favourites(&stats)) {
    if (stats.skipped > 0) {
      // The next save rewrites the file without them: keep the file as it was.
      const auto copy = store.keep_copy_aside(kFavouritesFile);
      if (!copy) store.hold(kFavouritesFile);
      log_warning(file + ": skipped " + std::to_string(stats.skipped) +
                  " element(s) that are not objects" +
                  (copy ? "; the file as it was is kept as " + copy->string()
                        : std::string("; no copy could be kept, so it is not rewritten")));
    }
    return std::move(*favs);
  }
  if (only_whitespace(decoder->file_text())) {
    log_warning(file + " is empty; no favourites");
    return std::vector<FavouriteRecord>();
  }
  keep_out_of_the_way("does not hold a JSON list");
  return std::nullopt;
}

std::vector<FavouriteRecord> load_favourites(Utility& store, JsonDecoder* decoder) {
  return read_favourites(store, decoder).value_or(std::vector<FavouriteRecord>());
}

void seed_and_load(Utility& store, MyApp& app) {
  app.draw_lists = empty_draw_lists();
  app.hotcoldnumber = empty_hotcold_list();
  app.prizeinfo = empty_prize_list();

  store.remove_stale_temporaries(kSeedOrder);
  for (std::string_view name : kSeedOrder) store.setup_FILE(name);

  // The lists the feed refreshes are loaded, in catalogue order; the others stay empty.
  std::vector<std::string_view> loaded = {kFavouritesFile, kStartupPrizeFile, kHotColdFile};
  for (const GameInfo& g : kGames) {
    if (!g.feed.path.empty()) loaded.push_back(g.data_file);
  }
  JsonDecoder& decoder = app.decoder();  // one parser and one file buffer for all of them
  decoder.reserve(largest_file(store, loaded));
  app.favourite_draw = load_favourites(store, &decoder);
  // The lists are the server's data, not the user's: one that does not decode is replaced by
  // its seed copy, so every later reader of the file agrees with what start-up shows.
  app.prizeinfo = load_list<PrizeRecord>(store, kStartupPrizeFile, &decoder,
                                         &JsonDecoder::file_prize_list, &store);
  for (const GameInfo& g : kGames) {
    if (g.feed.path.empty()) continue;
    app.draw_list(g.code) = load_list<DrawRecord>(store, g.data_file, &decoder,
                                                  &JsonDecoder::file_draw_list, &store);
  }
  app.hotcoldnumber = load_list<HotColdRecord>(store, kHotColdFile, &decoder,
                                               &JsonDecoder::file_hotcold_list, &store);
  decoder.release_buffers();  // the next document is a feed answer, seconds away at best
}

}  // namespace lumora
