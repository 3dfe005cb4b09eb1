// Writes the game catalogue out as JSON, for the tools that are not C++ apps of their own
// (tools/make_data, tools/feed_server): they read this file at build time or start-up, so no
// one keeps a copy of the catalogue by hand.
//
//   games_table OUT.json
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/games.h"
#include "feed/endpoints.h"

namespace {

// A request path without its query ("/taiwan/big_lotto_list.php"), as a server routes it.
std::string route(std::string_view path) {
  return std::string(path.substr(0, path.find('?')));
}

nlohmann::ordered_json game_json(const lumora::GameInfo& g) {
  using lumora::Consumer;
  nlohmann::ordered_json j;
  j["code"] = g.code;
  j["name"] = g.name;
  j["list_field"] = g.list_field;
  j["data_file"] = g.data_file;
  j["prize_file"] = g.prize_file;
  j["list_path"] = g.feed.path.empty() ? std::string() : route(g.feed.path);
  j["numbers"] = g.layout.count;
  j["main_numbers"] = g.layout.main_count;
  j["main_range"] = g.pick.main_range;
  j["hot_cold"] = lumora::accepts(Consumer::hot_cold, g.code);
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: games_table OUT.json\n");
    return 2;
  }
  nlohmann::ordered_json table;
  table["games"] = nlohmann::ordered_json::array();
  for (const lumora::GameInfo& g : lumora::kGames) table["games"].push_back(game_json(g));
  table["seed_order"] = nlohmann::ordered_json::array();
  for (std::string_view f : lumora::kSeedOrder) table["seed_order"].push_back(f);
  table["favourites_file"] = lumora::kFavouritesFile;
  table["hot_cold_file"] = lumora::kHotColdFile;
  table["hot_cold_path"] = route(lumora::feed::kHotColdPath);
  table["prize_path"] = route(lumora::feed::kPrizePath);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << table.dump(2) << '\n';
  if (!out) {
    std::fprintf(stderr, "games_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
