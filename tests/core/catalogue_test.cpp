/*
 * Checks that the game table, the places each consumer gives its games and the lists in MyApp
 * agree with one another. The tests loop over kGames, so a game added there is covered without a
 * change here. Failures carry the game or consumer concerned, since one test runs through many
 * combinations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/games.h"
#include "core/myapp.h"

namespace lumora {
namespace {

std::string game_name(const GameInfo& g) {
  return "game " + std::to_string(g.code) + " (" + std::string(g.list_field) + ")";
}

// Kept by hand: a new Consumer value is covered by the place checks only once it is added here.
constexpr Consumer kConsumers[] = {
    Consumer::feed_request, Consumer::prize,    Consumer::draw_history, Consumer::number_checking,
    Consumer::favourite,    Consumer::analysis, Consumer::hot_cold,     Consumer::home_panel,
};

// A screen's order is the places its games have: 1, 2, 3 ... with none twice or missing.
TEST(Catalogue, EveryConsumerOffersItsGamesInPlacesOneToN) {
  for (Consumer c : kConsumers) {
    SCOPED_TRACE("consumer " + std::to_string(static_cast<int>(c)));
    std::vector<int> places;
    for (const GameInfo& g : kGames) {
      // A place above 0 means that the consumer offers the game; other games are left out of the
      // count.
      if (place_in(c, g) > 0) places.push_back(place_in(c, g));
    }
    std::sort(places.begin(), places.end());
    // The feed and the prize buttons go by catalogue position, which has gaps.
    const bool by_position = c == Consumer::feed_request || c == Consumer::prize;
    // After sorting, entry i must be i + 1: places 1, 2, 2 fail at the third entry and 1, 3 at the
    // second. For consumers that go by position the condition is false at once, so the loop does
    // not run.
    for (std::size_t i = 0; i < places.size() && !by_position; ++i) {
      EXPECT_EQ(places[i], static_cast<int>(i) + 1) << "a place is taken twice or left out";
    }
    const auto codes = accepted_codes(c);
    ASSERT_EQ(codes.size(), places.size());
    // Neighbours must rise strictly, so accepted_codes() has to list games in order of place. For
    // the feed and prize consumers, which skip the loop above, this is also what rejects a shared
    // place.
    for (std::size_t i = 1; i < codes.size(); ++i) {
      EXPECT_LT(place_in(c, *find_game(codes[i - 1])), place_in(c, *find_game(codes[i])));
    }
  }
}

// What each consumer needs of a game it offers; a game that lacks it is named.
TEST(Catalogue, EveryGameHasWhatTheScreensThatOfferItNeed) {
  struct Need {
    Consumer consumer;
    const char* what;
    std::function<bool(const GameInfo&)> has;
  };
  const auto fetched = [](const GameInfo& g) { return !g.feed.path.empty(); };
  // A consumer may have several rows. Each is checked by itself, so the message names the exact
  // thing that is missing.
  const Need needs[] = {
      // These show the game's list in myapp, which only the feed fills after start-up.
      {Consumer::home_panel, "a feed endpoint", fetched},
      {Consumer::draw_history, "a feed endpoint", fetched},
      {Consumer::analysis, "a feed endpoint", fetched},
      {Consumer::prize, "a feed endpoint", fetched},
      {Consumer::prize, "a place among the seeded prize files",
       [](const GameInfo& g) { return g.prize_seed > 0; }},
      {Consumer::number_checking, "a pick rule",
       [](const GameInfo& g) { return g.pick.main_range > 0; }},
      {Consumer::number_checking, "a selector button",
       [](const GameInfo& g) { return !g.checking_button.empty(); }},
      {Consumer::number_checking, "a check results ball",
       [](const GameInfo& g) { return !g.check_ball.empty(); }},
      {Consumer::favourite, "a pick rule", [](const GameInfo& g) { return g.pick.main_range > 0; }},
      {Consumer::favourite, "a favourite check ball",
       [](const GameInfo& g) { return !g.favourite_check_ball.empty(); }},
      {Consumer::hot_cold, "a pick range", [](const GameInfo& g) { return g.pick.main_range > 0; }},
      {Consumer::analysis, "a banner caption",
       [](const GameInfo& g) { return !g.analysis_caption.empty(); }},
  };
  for (const GameInfo& g : kGames) {
    EXPECT_FALSE(g.list_field.empty() || g.data_file.empty() || g.ball_image.empty() ||
                 g.logo.empty() || g.layout.count == 0)
        << game_name(g) << " lacks its list, file, ball, logo or numbers";
    for (const Need& n : needs) {
      // A need binds only where the consumer accepts the game: one without a pick rule passes as
      // long as no consumer that needs picks offers it.
      if (accepts(n.consumer, g.code)) {
        EXPECT_TRUE(n.has(g)) << game_name(g) << " lacks " << n.what;
      }
    }
  }
}

TEST(Catalogue, EveryGameHasItsOwnListInMyApp) {
  MyApp app;
  for (const GameInfo& g : kGames) {
    // Written by game code and read back by catalogue position, so both routes must reach the same
    // slot.
    app.draw_list(g.code) = make_draw_list({DrawRecord()});
    EXPECT_EQ(app.draw_lists[game_position(g.code)]->size(), 1u) << game_name(g);
  }
  // Addresses are compared, because the named accessors must give the very same list and not an
  // equal copy.
  EXPECT_EQ(&app.draw_list(1), &app.power_ball_list());
  EXPECT_EQ(&app.draw_list(7), &app.doublewin_result());
  // Each game's list holds one record by now, so an empty result also shows that an unknown code
  // does not fall back to a game's list.
  EXPECT_TRUE(app.draw_list(5)->empty()) << "no game has code 5";
}

}  // namespace
}  // namespace lumora
