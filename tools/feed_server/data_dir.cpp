#include "data_dir.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace feed_server {
namespace {

struct PrizeGame {
  const char* list_file;
  const char* tiers_file;
};
constexpr PrizeGame kPrizeGames[] = {
    {"power_ball_list.json", "prize_tiers_1.json"},
    {"big_lotto_list.json", "prize_tiers_2.json"},
    {"today_lotto_list.json", "prize_tiers_3.json"},
    {"doublewin_result.json", "prize_tiers_7.json"},
};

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
  if (j.is_number()) return j.dump();
  return {};
}

}  // namespace

DataDir::DataDir(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::string DataDir::list_file(const std::string& path) {
  static const std::map<std::string, std::string> kFiles = {
      {"/taiwan/power_ball_list.php", "power_ball_list.json"},
      {"/taiwan/big_lotto_list.php", "big_lotto_list.json"},
      {"/taiwan/today_lotto_list.php", "today_lotto_list.json"},
      {"/taiwan/star_lotto_list.php", "star_lotto_list.json"},
      {"/taiwan/doublewin_result.php", "doublewin_result.json"},
      {"/taiwan/hotcoldnumber.php", "hotcoldnumber.json"},
  };
  auto it = kFiles.find(path);
  return it == kFiles.end() ? std::string() : it->second;
}

Answer DataDir::list(const std::string& file) const {
  if (auto text = read_file(dir_ / file)) return {200, std::move(*text)};
  return {404, "[]"};
}

Answer DataDir::prize(const std::string& draw_type, const std::string& draw_no) const {
  const std::string key = draw_type + '\n' + draw_no;
  for (const auto& game : kPrizeGames) {
    if (!has_draw(game.list_file, key)) continue;
    if (auto text = read_file(dir_ / game.tiers_file)) return {200, std::move(*text)};
    return {404, "[]"};
  }
  return {404, "[]"};
}

bool DataDir::has_draw(const std::string& file, const std::string& key) const {
  const auto path = dir_ / file;
  std::error_code ec;
  const auto mtime = std::filesystem::last_write_time(path, ec);
  if (ec) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;

  std::lock_guard lock(mutex_);
  auto& entry = cache_[file];
  if (entry.keys.empty() || entry.mtime != mtime || entry.size != size) {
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
