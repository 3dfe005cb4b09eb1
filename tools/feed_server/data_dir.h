#pragma once
// The results server's answers, read from a data directory written by
// tools/make_data. Files are read on every request, so a test or a developer
// can change the data while the server runs. Which path serves which file comes
// from the game catalogue as the build writes it out (games.json).

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace feed_server {

struct Answer {
  int status = 200;
  std::string body;
};

// The paths and files of the catalogue table.
struct Routes {
  std::map<std::string, std::string> lists;  // list path -> data file, the hot and cold one too
  std::string prize_path;
  // The games with a prize table: list file and the tier table served for its draws.
  std::vector<std::pair<std::string, std::string>> prize_games;
};

// The routes of the catalogue table at `table`; nothing when it cannot be read.
std::optional<Routes> read_routes(const std::filesystem::path& table);

class DataDir {
 public:
  DataDir(std::filesystem::path dir, Routes routes);

  // The data file behind a list path ("/taiwan/big_lotto_list.php"), or "".
  std::string list_file(const std::string& path) const;
  const std::string& prize_path() const { return routes_.prize_path; }

  // A list answer: the file as stored, or 404 with "[]" when it is missing.
  Answer list(const std::string& file) const;

  // The prize table of a draw: the game's tier template when some game's list
  // holds a record with this draw_type and draw_no, else 404 with "[]".
  Answer prize(const std::string& draw_type, const std::string& draw_no) const;

 private:
  struct DrawKeys {
    std::filesystem::file_time_type mtime;
    uintmax_t size = 0;
    std::set<std::string> keys;  // draw_type + '\n' + draw_no
  };
  bool has_draw(const std::string& file, const std::string& key) const;

  std::filesystem::path dir_;
  Routes routes_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, DrawKeys> cache_;
};

}  // namespace feed_server
