/*
 * Turns presses and random draws into changes of the ball flags held in two zone vectors, and
 * reads those flags back as a set to validate or store. fill_zones has to run first, since the
 * other functions work on the balls already there and add none. The selection exists only in each
 * ball's enabled flag, so selected_ids is the one reader behind validation and saving. Limits come
 * from checking_rule, and a game it refuses ends up with no balls on show.
 */
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

#include <utility>

namespace lumora::screens::checking {

namespace {

// Flag and opacity change together, so what is drawn keeps matching what selected_ids reads.
void set_selected(NumberBall& b, bool selected) {
  b.enabled = selected;
  b.opacity = selected ? kSelectedOpacity : kUnselectedOpacity;
}

int count_selected(const std::vector<NumberBall>& balls, int limit) {
  return static_cast<int>(selected_ids(balls, limit).size());
}

// Selects the ball with id `id` (1-based) when the zone holds it.
void select_id(std::vector<NumberBall>& balls, int id) {
  if (id >= 1 && id <= static_cast<int>(balls.size())) {
    set_selected(balls[static_cast<std::size_t>(id - 1)], true);
  }
}

}  // namespace

int selector_index(int game) {
  for (std::size_t i = 0; i < kCheckingGames.size(); ++i) {
    if (kCheckingGames[i] == game) return static_cast<int>(i);
  }
  return -1;
}

const PickRule* checking_rule(int game) {
  // A game may be in the catalogue and still not be offered for checking, so this test comes
  // before the lookup.
  if (!accepts(Consumer::number_checking, game)) return nullptr;
  const GameInfo* g = find_game(game);
  return g ? &g->pick : nullptr;
}

int main_range(int game) {
  const PickRule* r = checking_rule(game);
  return r ? r->main_range : 0;
}

bool has_second_zone(int game) {
  const PickRule* r = checking_rule(game);
  return r && r->second_range > 0;
}

// Zones travels by value but holds references, so the assignments replace the caller's own
// vectors, and references to earlier balls are no longer valid.
void fill_zones(Zones z) {
  z.main.assign(kMainBalls, NumberBall{});
  z.second.assign(kSecondBalls, NumberBall{});
  for (std::size_t i = 0; i < z.main.size(); ++i) z.main[i].id = static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < z.second.size(); ++i) z.second[i].id = static_cast<int>(i) + 1;
}

void show_game(Zones z, int game) {
  const int n = main_range(game);
  const bool second = has_second_zone(game);
  for (NumberBall& b : z.main) {
    set_selected(b, false);
    // With n = 38, balls 39 to 49 stay hidden; with n = 0 no id passes.
    b.shown = b.id >= 1 && b.id <= n;
  }
  for (NumberBall& b : z.second) {
    set_selected(b, false);
    b.shown = second;
  }
}

bool toggle(NumberBall& ball) {
  if (!ball.shown) return false;
  set_selected(ball, !ball.enabled);
  return true;
}

std::vector<int> selected_ids(const std::vector<NumberBall>& balls, int limit) {
  std::vector<int> ids;
  for (const NumberBall& b : balls) {
    if (b.enabled && b.id >= 1 && b.id <= limit) ids.push_back(b.id);
  }
  return ids;
}

bool is_valid_set(const Zones& z, int game) {
  const PickRule* r = checking_rule(game);
  if (!r) return false;
  const int main = count_selected(z.main, r->main_range);
  // A main_max of 0 means there is no upper limit.
  if (main < r->main_min || (r->main_max > 0 && main > r->main_max)) return false;
  const int second = r->second_range > 0 ? count_selected(z.second, r->second_range) : 0;
  return second == r->second_count;
}

std::vector<int> shuffled(int n, const UniformInt& uniform) {
  std::vector<int> list;
  for (int v = 1; v <= n; ++v) list.push_back(v);
  for (int i = n; i >= 2; --i) {
    // With n = 3 and j drawn as 1 both times, 1 2 3 becomes 3 2 1 and then 2 3 1.
    const int j = uniform(1, i);
    if (j < 1 || j > i) continue;  // a generator out of range leaves the entry in place
    std::swap(list[static_cast<std::size_t>(i - 1)], list[static_cast<std::size_t>(j - 1)]);
  }
  return list;
}

void lucky_pick(Zones z, int game, const UniformInt& uniform) {
  show_game(z, game);
  const PickRule* r = checking_rule(game);
  if (!r) return;
  const std::vector<int> main = shuffled(r->main_range, uniform);
  // The shuffle holds each number once, so its first entries are distinct; the second bound covers
  // a range smaller than lucky_count.
  for (int k = 0; k < r->lucky_count && k < static_cast<int>(main.size()); ++k) {
    select_id(z.main, main[static_cast<std::size_t>(k)]);
  }
  if (r->second_range > 0) {
    const std::vector<int> second = shuffled(r->second_range, uniform);
    // front() needs a non-empty list, which the test on second_range ensures.
    select_id(z.second, second.front());
  }
}

std::size_t save_pick(std::vector<FavouriteRecord>& favs, const Zones& z, int game) {
  // Read before the slot is chosen, so it describes the list as it was handed in.
  const bool fresh = favs.empty() || favs.front().used;
  const std::size_t slot = choose_favourite_slot(favs);
  FavouriteRecord& rec = favs[slot];
  if (fresh) rec.cdate.reset();  // the app gives its sets no creation date

  // 威力彩 keeps no7 for its second zone: a seventh main pick there would later read as a
  // second-zone number, so its main picks stop at no6.
  const int stored = has_second_zone(game) ? kStoredNumbers - 1 : kStoredNumbers;
  const std::vector<int> main = selected_ids(z.main, main_range(game));
  for (std::size_t k = 0; k < main.size() && k < static_cast<std::size_t>(stored); ++k) {
    // Picks 5, 12 and 30 go to no1, no2 and no3; picks past the stored limit are dropped.
    rec.no_field(static_cast<int>(k) + 1) = FavValue::number(main[k]);
  }
  if (has_second_zone(game)) {
    for (int id : selected_ids(z.second, kSecondBalls)) {
      rec.no_field(kStoredNumbers) = FavValue::number(id);
    }
  }
  rec.used = true;
  rec.drawtype = FavValue::number(game);
  return slot;
}

void enter(PickerState& s, Zones z) {
  s.game = kFirstGame;
  s.can_save = false;
  show_game(z, s.game);
}

}  // namespace lumora::screens::checking
