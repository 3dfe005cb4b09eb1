#pragma once
// Reading the rows of the draw history and result analysis screens out of a dump.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {

inline json seed_list(const std::string& name) {
  return json::parse(read_file(fs::path(LUMORA_RESOURCE_DIR) / name));
}

// One built row as the dump shows it.
struct ShownRow {
  double y = 0;
  std::map<int, std::string> numbers;  // no<k> -> the text on its ball
  std::vector<std::string> texts;      // every text of the row, in paint order
  std::vector<std::string> images;     // every image of the row, in paint order
};

// The rows of game `code` that `layer` shows, by index. A row is the group named
// "row_<code>_<index>"; what follows it in paint order within its band belongs to it.
inline std::map<int, ShownRow> shown_rows(const json& dump, const std::string& layer, int code) {
  std::map<int, ShownRow> rows;
  const std::string prefix = "row_" + std::to_string(code) + "_";
  ShownRow* current = nullptr;
  std::string current_name;
  double bottom = 0;
  int ball = 0;  // no<k> of the ball whose text comes next
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") != layer) continue;
    const std::string name = o.value("name", "");
    if (name.rfind("row_", 0) == 0 && name.find('_', 4) != std::string::npos &&
        name.find('_', name.find('_', 4) + 1) == std::string::npos) {
      current = nullptr;  // a row of some game
      if (name.rfind(prefix, 0) == 0) {
        current = &rows[std::stoi(name.substr(prefix.size()))];
        current->y = o["y"].get<double>();
        bottom = current->y + o["h"].get<double>();
        current_name = name;
      }
      continue;
    }
    if (current == nullptr) continue;
    const double cy = o["y"].get<double>() + o["h"].get<double>() / 2;
    if (cy < current->y || cy > bottom) {  // past the last row of the list
      current = nullptr;
      continue;
    }
    if (name.rfind(current_name + "_no", 0) == 0) {
      ball = std::stoi(name.substr(current_name.size() + 3));
    } else if (o.contains("text")) {
      current->texts.push_back(o["text"]);
      if (ball != 0) current->numbers[ball] = o["text"];
      ball = 0;
    } else if (o.contains("image")) {
      current->images.push_back(o["image"]);
    }
  }
  return rows;
}

// Alpha of the object named `name` in `layer`, or nothing when it is not listed.
inline std::optional<double> alpha_of(const json& dump, const std::string& layer,
                                      const std::string& name) {
  const auto objs = named(dump, layer);
  const auto it = objs.find(name);
  if (it == objs.end()) return std::nullopt;
  return it->second["alpha"].get<double>();
}

// The text of the record's field, or "" when it has none.
inline std::string field_text(const json& rec, const std::string& field) {
  if (!rec.contains(field)) return "";
  const json& v = rec[field];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace lumora::e2e
