#pragma once
// Runs the app headless with a driver script in a fresh documents directory, and reads what
// the run left: dumps, screenshots, data files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/field.h"

namespace lumora::e2e {

namespace fs = std::filesystem;
using nlohmann::json;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AppRun {
 public:
  AppRun() {
    std::string pattern = (fs::temp_directory_path() / "lumora-e2e-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    fs::create_directories(documents());
  }
  ~AppRun() {
    std::error_code ec;
    fs::permissions(documents(), fs::perms::owner_all, fs::perm_options::add, ec);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_, ec);
  }
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  fs::path documents() const { return dir_ / "documents"; }
  fs::path file(const std::string& name) const { return dir_ / name; }

  // Runs the script (one command a line; dump/screenshot names are relative to the run's
  // directory) with the generator seeded by `seed`. No results server answers, so the
  // lists stay as seeded. `device`: extra options such as "--device iPad --screen 768x1024".
  // Returns the exit status; stderr is kept in log().
  int run(const std::vector<std::string>& lines, int seed = 7, const std::string& device = "") {
    std::string script;
    for (const std::string& l : lines) {
      const bool names_file = l.rfind("dump ", 0) == 0 || l.rfind("screenshot ", 0) == 0;
      script += names_file ? l.substr(0, l.find(' ') + 1) + file(l.substr(l.find(' ') + 1)).string()
                           : l;
      script += '\n';
    }
    std::ofstream(file("script.txt")) << script;
    // Root writes wherever it likes: a read-only directory holds only for another user.
    const bool as_nobody = read_only_documents_ && ::geteuid() == 0;
    if (read_only_documents_) {
      fs::permissions(documents(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
      if (as_nobody) fs::permissions(dir_, fs::perms::all);  // its dumps go beside
    }
    const std::string user = as_nobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // The other user may not reach the build tree (a clone under /root): it runs copies.
    fs::path exe = LUMORA_EXE;
    fs::path resources = LUMORA_RESOURCE_DIR;
    if (as_nobody) {
      fs::copy_file(exe, dir_ / "lumora", fs::copy_options::overwrite_existing);
      fs::copy(resources, dir_ / "resources",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      exe = dir_ / "lumora";
      resources = dir_ / "resources";
    }
    const std::string cmd =
        user + "'" + exe.string() + "' --headless --resources '" + resources.string() +
        "' --documents '" + documents().string() + "' --results-server http://127.0.0.1:9 " +
        device + " --seed " + std::to_string(seed) + " --script '" + file("script.txt").string() +
        "' > '" + file("out.txt").string() + "' 2> '" + file("log.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The next run cannot write the documents directory (and runs as another user when this
  // one is root), so no damaged file in it can be replaced.
  void read_only_documents() { read_only_documents_ = true; }
  std::string log() const { return read_file(dir_ / "log.txt"); }
  json dump(const std::string& name) const { return json::parse(read_file(file(name))); }

 private:
  fs::path dir_;
  bool read_only_documents_ = false;
};

// The dump's objects of one layer, by name (objects without a name left out).
inline std::map<std::string, json> named(const json& dump, const std::string& layer) {
  std::map<std::string, json> out;
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") == layer && o.contains("name") && !o["name"].get<std::string>().empty()) {
      out[o["name"].get<std::string>()] = o;
    }
  }
  return out;
}

// Ids of the picker's balls (prefix "ball_" main, "ball2_" second) that are shown, or only
// those at full opacity.
inline std::set<int> balls(const json& dump, const std::string& prefix, bool selected_only) {
  std::set<int> ids;
  for (const auto& [name, o] : named(dump, "scr_checking_draw")) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest.find('_') != std::string::npos) continue;
    if (!selected_only || o["alpha"].get<double>() > 0.99) ids.insert(std::stoi(rest));
  }
  return ids;
}

// The numeric value of a draw record's field (text or number), if any.
inline std::optional<int> number_of(const json& rec, const std::string& field) {
  if (!rec.contains(field)) return std::nullopt;
  const json& v = rec[field];
  if (v.is_string()) return numeric_value(v.get<std::string>());
  if (v.is_number_integer()) return v.get<int>();
  return std::nullopt;
}

inline json seed_list(const std::string& name) {
  return json::parse(read_file(fs::path(LUMORA_RESOURCE_DIR) / name));
}

inline std::string tap_ball(int id) {
  return "tap-image images/num1to49/" + std::to_string(id) + ".png";
}

// A 大樂透 set of six against its newest draw: its first two main numbers and its special
// number, and three numbers the draw lacks.
inline std::set<int> picks_against(const json& newest) {
  std::set<int> picks = {*number_of(newest, "no1"), *number_of(newest, "no2"),
                         *number_of(newest, "no7")};
  std::set<int> drawn;
  for (int k = 1; k <= 7; ++k) drawn.insert(*number_of(newest, "no" + std::to_string(k)));
  for (int n = 49; picks.size() < 6; --n) {
    if (!drawn.count(n)) picks.insert(n);
  }
  return picks;
}

}  // namespace lumora::e2e
