#include "screens/scr_favourite/scr_favourite_rules.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/games.h"
#include "core/startup_data.h"
#include "screens/common/check_rules.h"
#include "log/log.h"

namespace lumora::screens::favourite {

namespace {

inline constexpr std::string_view kStandInBall = "images/green.png";

// The catalogue's favourite games: a row shows the fewest numbers a set of the game has, and
// the check sets the game's pick range (or the range the catalogue gives for it).
constexpr auto games_shown() {
  std::array<FavGame, offered_count(Consumer::favourite)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo& g = *find_game(offered_games<Consumer::favourite>()[i]);
    out[i] = {g.code,
              g.logo,
              g.ball_image,
              g.pick.main_min,
              g.pick.second_range > 0,
              g.favourite_check_range > 0 ? g.favourite_check_range : g.pick.main_range};
  }
  return out;
}
constexpr auto kGamesShown = games_shown();
// A check_range of 0 marks a set that can be shown, with six balls, but not checked.
constexpr FavGame kStandIn{0, "", kStandInBall, 6, false, 0};

// The same field that save_pick fills with the second-zone pick.
constexpr int kSecondZoneField = 7;

void set_selected(NumberBall& b, bool selected) {
  b.enabled = selected;
  b.opacity = selected ? checking::kSelectedOpacity : checking::kUnselectedOpacity;
}

std::string ball_text(const FavouriteRecord& f, int k) {
  const FavValue& v = f.no_field(k);
  // A field that holds no number gives a ball without text, so the balls after it keep their
  // places.
  return v.is_number() ? v.text : std::string();
}

FavouriteRecord rewritten(const FavouriteRecord& f, std::size_t position) {
  FavouriteRecord r;
  // The number follows the new position, so no gap is left by the deleted set.
  r.draw_no = FavValue::number(static_cast<int>(position));
  r.drawtype = f.drawtype;
  r.numbers = f.numbers;
  r.cdate = f.cdate;
  r.used = true;
  return r;
}

}  // namespace

const FavGame& fav_game(const FavouriteRecord& f) {
  const std::optional<int> code = f.drawtype_code();
  for (const FavGame& g : kGamesShown) {
    if (code && g.code == *code) return g;
  }
  // Like the table entries, this has static lifetime, so the returned reference stays valid.
  return kStandIn;
}

std::vector<Ball> row_balls(const FavouriteRecord& f) {
  const FavGame& g = fav_game(f);
  std::vector<Ball> balls;
  const auto add = [&](int k, std::string_view image) {
    Ball b;
    b.image = image;
    b.text = ball_text(f, k);
    b.field = k;
    balls.push_back(std::move(b));
  };
  for (int k = 1; k <= g.row_balls; ++k) add(k, g.ball_image);
  if (g.second_zone) add(kSecondZoneField, check_rules::kRedBall);
  return balls;
}

void fill_hidden_zones(checking::Zones z) {
  checking::fill_zones(z);
}

std::optional<int> select_for_check(checking::Zones z, const FavouriteRecord& f) {
  const FavGame& g = fav_game(f);
  if (g.check_range == 0) {
    log_warning("favourites: a set of drawtype \"" + f.drawtype.text +
                "\" has no draw list to be checked against");
    return std::nullopt;
  }
  std::vector<int> picks;
  for (int k = 1; k <= g.row_balls; ++k) {
    // Fields without a value are passed over, so fewer balls may be selected than the row shows.
    if (const std::optional<int> v = f.no(k)) picks.push_back(*v);
  }
  for (NumberBall& b : z.main) {
    // Balls past check_range keep their state, so a reader must stay within the same range.
    if (b.id < 1 || b.id > g.check_range) continue;
    bool picked = false;
    for (int v : picks) picked = picked || v == b.id;
    set_selected(b, picked);
  }
  const std::optional<int> second = g.second_zone ? f.no(kSecondZoneField) : std::nullopt;
  // Runs for games without a second zone too: second is then empty and every ball is unselected,
  // which clears an earlier set's pick.
  for (NumberBall& b : z.second) set_selected(b, second && b.id == *second);
  return g.code;
}

std::optional<std::vector<FavouriteRecord>> after_delete(const std::vector<FavouriteRecord>& favs,
                                                         std::size_t index) {
  // Also covers the empty list, where size() - 1 below would wrap round.
  if (index >= favs.size()) return std::nullopt;
  std::vector<FavouriteRecord> out;
  out.reserve(favs.size() - 1);
  for (std::size_t i = 0; i < favs.size(); ++i) {
    // Deleting index 1 of three sets leaves the first as 1 and turns the third into 2, since
    // out.size() counts only the kept ones.
    if (i != index) out.push_back(rewritten(favs[i], out.size() + 1));
  }
  return out;
}

std::vector<FavouriteRecord> delete_favourite(Utility& store,
                                              const std::vector<FavouriteRecord>& favs,
                                              std::size_t index) {
  std::optional<std::vector<FavouriteRecord>> rewrite = after_delete(favs, index);
  if (!rewrite) {
    log_warning("favourites: no set at position " + std::to_string(index + 1) + " to delete");
    return favs;
  }
  const bool written = store.savedata(kFavouritesFile, Dir::documents, *rewrite);
  // The second argument matters only when the read fails: the new list after a successful write,
  // the old one otherwise.
  return reload(store, written ? *rewrite : favs);
}

std::vector<FavouriteRecord> reload(Utility& store, const std::vector<FavouriteRecord>& current) {
  return read_favourites(store).value_or(current);
}

}  // namespace lumora::screens::favourite
