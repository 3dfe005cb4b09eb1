#include "core/startup_data.h"

#include <optional>
#include <string>

#include "core/games.h"
#include "core/log.h"

namespace lumora {
namespace {

template <typename Record, typename Decode>
std::shared_ptr<const std::vector<Record>> load_list(const Utility& store, std::string_view name,
                                                     JsonDecoder* decoder, Decode decode) {
  std::optional<JsonDecoder> own;
  if (!decoder) decoder = &own.emplace();
  const std::string file(name);
  DecodeStats stats;
  std::string problem;
  if (std::optional<std::string> text = store.jsonFile(name, Dir::documents)) {
    if (auto records = (decoder->*decode)(*text, &stats)) {
      if (stats.skipped > 0) {
        log_line(file + ": skipped " + std::to_string(stats.skipped) +
                 " element(s) that are not objects");
      }
      return std::make_shared<const std::vector<Record>>(std::move(*records));
    }
    problem = file + " does not hold a JSON list";
  } else {
    problem = file + " cannot be read from the documents directory";
  }
  // Server data: the seed copy is a sound stand-in until the next answer rewrites the file.
  if (std::optional<std::string> seed = store.jsonFile(name, Dir::resources)) {
    if (auto records = (decoder->*decode)(*seed, &stats)) {
      log_line(problem + "; loaded its seed copy");
      return std::make_shared<const std::vector<Record>>(std::move(*records));
    }
  }
  log_line(problem + " and its seed copy is unusable; the list starts empty");
  return std::make_shared<const std::vector<Record>>();
}

bool only_whitespace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

DrawList load_draw_list(const Utility& store, std::string_view name, JsonDecoder* decoder) {
  return load_list<DrawRecord>(store, name, decoder, &JsonDecoder::draw_list);
}

PrizeList load_prize_list(const Utility& store, std::string_view name, JsonDecoder* decoder) {
  return load_list<PrizeRecord>(store, name, decoder, &JsonDecoder::prize_list);
}

HotColdList load_hotcold_list(const Utility& store, std::string_view name,
                              JsonDecoder* decoder) {
  return load_list<HotColdRecord>(store, name, decoder, &JsonDecoder::hotcold_list);
}

std::vector<FavouriteRecord> load_favourites(Utility& store, JsonDecoder* decoder) {
  std::optional<JsonDecoder> own;
  if (!decoder) decoder = &own.emplace();
  const std::string file(kFavouritesFile);
  std::optional<std::string> text = store.jsonFile(kFavouritesFile, Dir::documents);
  if (!text) {
    log_line(file + " cannot be read; starting with no favourites");
    return {};
  }
  DecodeStats stats;
  if (auto favs = decoder->favourites(*text, &stats)) {
    if (stats.skipped > 0) {
      // The next save rewrites the file without them: keep the file as it was.
      const auto copy = store.keep_copy_aside(kFavouritesFile);
      log_line(file + ": skipped " + std::to_string(stats.skipped) +
               " element(s) that are not objects" +
               (copy ? "; the file as it was is kept as " + copy->string() : std::string()));
    }
    return std::move(*favs);
  }
  if (only_whitespace(*text)) {
    log_line(file + " is empty; starting with no favourites");
    return {};
  }
  // The user's only data: out of the way before any save rewrites the name.
  const auto aside = store.set_aside(kFavouritesFile);
  log_line(file + " does not hold a JSON list; starting with no favourites" +
           (aside ? "; the file is kept as " + aside->string() : std::string()));
  return {};
}

void seed_and_load(Utility& store, MyApp& app) {
  app.power_ball_list = app.big_lotto_list = app.today_lotto_list = app.star_lotto_list =
      app.doublewin_result = app.daifullchoi_result = empty_draw_list();
  app.hotcoldnumber = empty_hotcold_list();
  app.prizeinfo = empty_prize_list();

  for (std::string_view name : kSeedOrder) store.setup_FILE(name);

  JsonDecoder decoder;  // one parser, its buffers reused for all eight files
  app.favourite_draw = load_favourites(store, &decoder);
  app.prizeinfo = load_prize_list(store, kStartupPrizeFile, &decoder);
  app.power_ball_list = load_draw_list(store, find_game(1)->data_file, &decoder);
  app.big_lotto_list = load_draw_list(store, find_game(2)->data_file, &decoder);
  app.today_lotto_list = load_draw_list(store, find_game(3)->data_file, &decoder);
  app.star_lotto_list = load_draw_list(store, find_game(4)->data_file, &decoder);
  app.doublewin_result = load_draw_list(store, find_game(7)->data_file, &decoder);
  app.hotcoldnumber = load_hotcold_list(store, kHotColdFile, &decoder);
}

}  // namespace lumora
