#pragma once
// What the favourites tests read from a run: the seed lists, the rows of the favourites list
// and of the favourite check overlay, and which drawn numbers a row shows lit.

#include <set>
#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {

inline const std::string kFavScreen = "scr_favourite";
inline const std::string kFavOverlay = "check_fav_draw";
inline const std::string kFavouritesTab = "心水組合";

inline json seed_list(const std::string& name) {
  return json::parse(read_file(fs::path(LUMORA_RESOURCE_DIR) / name));
}

// Indices of the rows of `layer` present in a dump, by the prefix their objects are named with
// ("fav_" on the screen, "draw_" on the overlay).
inline std::set<int> rows_of(const json& dump, const std::string& layer,
                             const std::string& prefix) {
  std::set<int> rows;
  for (const auto& [name, o] : named(dump, layer)) {
    if (name.rfind(prefix, 0) == 0) rows.insert(std::stoi(name.substr(prefix.size())));
  }
  return rows;
}

// The texts on favourite row `row`'s balls, no1 to no7 (those there are).
inline std::vector<std::string> fav_balls(const json& dump, int row) {
  std::vector<std::string> out;
  const auto objs = named(dump, kFavScreen);
  const std::vector<json>& all = dump["objects"].get_ref<const json::array_t&>();
  for (int k = 1; k <= 7; ++k) {
    const std::string name = "fav_" + std::to_string(row) + "_no" + std::to_string(k);
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
      if (all[i].value("name", "") == name) out.push_back(all[i + 2].value("text", ""));
    }
  }
  return out;
}

// The fields no<k> of overlay row `row` drawn at full opacity.
inline std::set<int> lit_fields(const json& dump, int row) {
  std::set<int> lit;
  for (const auto& [name, o] : named(dump, kFavOverlay)) {
    const std::string prefix = "draw_" + std::to_string(row) + "_no";
    if (name.rfind(prefix, 0) == 0 && o["alpha"].get<double>() > 0.99) {
      lit.insert(std::stoi(name.substr(prefix.size())));
    }
  }
  return lit;
}

// The fields of draw `rec` that picks light by the rule: main picks within 1..range against
// no1..no<compared>, the second-zone pick against no7.
inline std::set<int> expected_lit(const json& rec, const std::set<int>& main, int range,
                                  int compared, std::optional<int> second = std::nullopt) {
  std::set<int> lit;
  for (int k = 1; k <= 7; ++k) {
    const std::optional<int> v = number_of(rec, "no" + std::to_string(k));
    if (!v) continue;
    if (k <= compared && *v <= range && main.count(*v)) lit.insert(k);
    if (k == 7 && second && *v == *second) lit.insert(k);
  }
  return lit;
}

inline bool shows_text(const json& dump, const std::string& text) {
  for (const json& o : dump["objects"]) {
    if (o.value("text", "") == text) return true;
  }
  return false;
}

inline int count_image(const json& dump, const std::string& layer, const std::string& image) {
  int n = 0;
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") == layer && o.value("image", "") == image) ++n;
  }
  return n;
}

}  // namespace lumora::e2e
