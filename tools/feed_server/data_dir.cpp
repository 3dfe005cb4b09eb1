/*
 * Answers list and prize requests from JSON files on disk. read_routes turns the catalogue into
 * lookup tables, which DataDir keeps for its lifetime; the data files themselves are read again as
 * requests come in. A prize request first needs the game whose list holds the draw, and has_draw
 * finds it through a cache of draw keys shared by concurrent requests under a mutex.
 */
#include "data_dir.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace feed_server {
namespace {

// An empty file gives an empty string; only a file that cannot be opened gives nothing.
std::optional<std::string> read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::move(ss).str();
}

// Text of a field the way the app reads it: a number reads as its digits.
std::string field_text(const nlohmann::json& j) {
  if (j.is_string()) return j.get<std::string>();
  // The number 7 and the string "7" both read as 7, so a record matches either way. Other types,
  // null included, give an empty string.
  if (j.is_number()) return j.dump();
  return {};
}

}  // namespace

std::optional<Routes> read_routes(const std::filesystem::path& table) {
  const auto doc =
      nlohmann::json::parse(read_file(table).value_or(""), nullptr, /*allow_exceptions=*/false);
  // An unreadable file was parsed as empty text, which yields a discarded value and no exception;
  // that is not an object, so it ends here too.
  if (!doc.is_object() || !doc.value("games", nlohmann::json()).is_array()) return std::nullopt;
  Routes r;
  for (const auto& g : doc["games"]) {
    const std::string path = g.value("list_path", "");
    const std::string file = g.value("data_file", "");
    if (!path.empty()) r.lists[path] = file;
    // make_data --server writes the tiers of game <code> as prize_tiers_<code>.json.
    if (!g.value("prize_file", "").empty()) {
      r.prize_games.emplace_back(file, "prize_tiers_" + std::to_string(g.value("code", 0)) + ".json");
    }
  }
  r.lists[doc.value("hot_cold_path", "")] = doc.value("hot_cold_file", "");
  r.prize_path = doc.value("prize_path", "");
  return r;
}

DataDir::DataDir(std::filesystem::path dir, Routes routes)
    : dir_(std::move(dir)), routes_(std::move(routes)) {}

std::string DataDir::list_file(const std::string& path) const {
  auto it = routes_.lists.find(path);
  return it == routes_.lists.end() ? std::string() : it->second;
}

Answer DataDir::list(const std::string& file) const {
  if (auto text = read_file(dir_ / file)) return {200, std::move(*text)};
  return {404, "[]"};
}

Answer DataDir::prize(const std::string& draw_type, const std::string& draw_no) const {
  // The newline keeps the two parts distinct: "1" with "23" and "12" with "3" would otherwise give
  // the same key.
  const std::string key = draw_type + '\n' + draw_no;
  for (const auto& [list_file, tiers_file] : routes_.prize_games) {
    // Games are tried in catalogue order and the first with the draw decides, even if its tier
    // file turns out to be missing.
    if (!has_draw(list_file, key)) continue;
    if (auto text = read_file(dir_ / tiers_file)) return {200, std::move(*text)};
    return {404, "[]"};
  }
  return {404, "[]"};
}

bool DataDir::has_draw(const std::string& file, const std::string& key) const {
  const auto path = dir_ / file;
  std::error_code ec;
  // The error_code overload makes a missing file mean "no such draw" instead of an exception.
  const auto mtime = std::filesystem::last_write_time(path, ec);
  if (ec) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;

  // Held through the parse as well, so requests arriving together wait for one read of the file
  // instead of each doing their own.
  std::lock_guard lock(mutex_);
  auto& entry = cache_[file];
  // Empty keys cover an entry just created, and also a file that held no usable records, which is
  // therefore read again on the next call.
  if (entry.keys.empty() || entry.mtime != mtime || entry.size != size) {
    // Replaced before reading, so a file that no longer parses cannot leave the old keys behind.
    entry = DrawKeys{mtime, size, {}};
    const auto text = read_file(path);
    const auto doc = nlohmann::json::parse(text.value_or(""), nullptr, /*allow_exceptions=*/false);
    if (doc.is_array()) {
      for (const auto& rec : doc) {
        if (!rec.is_object()) continue;
        entry.keys.insert(field_text(rec.value("draw_type", nlohmann::json())) + '\n' +
                          field_text(rec.value("draw_no", nlohmann::json())));
      }
    }
  }
  return entry.keys.count(key) > 0;
}

}  // namespace feed_server
