#pragma once
// The results server's answers, read from a data directory written by
// tools/make_data. Files are read on every request, so a test or a developer
// can change the data while the server runs.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace feed_server {

struct Answer {
  int status = 200;
  std::string body;
};

class DataDir {
 public:
  explicit DataDir(std::filesystem::path dir);

  // The data file behind a list path ("/taiwan/big_lotto_list.php"), or "".
  static std::string list_file(const std::string& path);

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
  mutable std::mutex mutex_;
  mutable std::map<std::string, DrawKeys> cache_;
};

}  // namespace feed_server
