// The favourite check overlay's rules: the shared matching over this overlay's views of the
// four favourite games, 大福彩 included, and the balls of its rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/check_fav_draw/check_fav_draw_rules.h"
#include "screens/draw_fixture.h"

namespace lumora::screens::check_fav {
namespace {

using test::Picks;

// The draw number is fixed because no case here looks at it.
DrawRecord draw(const std::vector<std::string>& nos) { return test::draw_of(nos, "108000001"); }

// Each case compares two strings built from the same row, one for lit balls and one for colours.
// Their length counts too: 今彩539 must give exactly five characters even when a sixth number is
// stored.
TEST(FavouriteCheckRules, EachGameLightsWhatItCompares) {
  struct Case {
    const char* what;
    int game;
    std::vector<std::string> nos;
    std::vector<int> main, second;
    std::string lit;       // '1' for each ball lit, left to right
    std::string images;    // g green, y yellow, r red
  };
  // For 大福彩 no7 is compared with the main picks: 6, 20 and 35 light the first, fourth and seventh
  // balls, giving 1001001. Its range ends at 40, so a drawn and picked 41 stays dim, as do the
  // missing field and the "x".
  const std::vector<Case> cases = {
      {"威力彩: a main pick equal to the second zone leaves it dim", 1,
       {"01", "02", "04", "05", "06", "07", "03"}, {3, 1, 10, 11, 12, 13}, {}, "1000000",
       "ggggggr"},
      {"威力彩: the second-zone pick lights it", 1, {"1", "2", "4", "5", "6", "7", "03"},
       {2, 10, 11, 12, 13, 14}, {3}, "0100001", "ggggggr"},
      {"大樂透: the special number lights on green rows", 2,
       {"01", "12", "23", "34", "45", "46", "07"}, {7, 12, 40, 41, 42, 43}, {}, "0100001",
       "ggggggr"},
      {"今彩539: five yellow balls, no1..no5 only", 3, {"1", "2", "3", "4", "5", "6"},
       {1, 5, 6, 7, 30}, {}, "10001", "yyyyy"},
      {"大福彩: all seven numbers, the seventh red", 6, {"06", "08", "18", "20", "24", "31", "35"},
       {6, 20, 35, 1, 2, 3, 40}, {}, "1001001", "ggggggr"},
      {"大福彩: picks beyond 40 take no part; a missing field lights nothing", 6,
       {"41", "-", "x", "20", "24", "31", "35"}, {41, 20}, {}, "0001000", "ggggggr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picks p(c.main, c.second);
    const CheckView* v = game_view(c.game);
    // Asserted rather than expected, because the loop below dereferences the view.
    ASSERT_NE(v, nullptr);
    std::string lit, images;
    for (const Ball& b : check_rules::row_balls(*v, draw(c.nos), p.main, p.second)) {
      lit += b.lit ? '1' : '0';
      images += b.image == "images/green.png"    ? 'g'
                : b.image == "images/yellow.png" ? 'y'
                : b.image == "images/red.png"    ? 'r'
                                                 : '?';
    }
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(images, c.images);
  }
  // Games 4 and 7 have no view in this overlay, and callers are told so by a null pointer.
  EXPECT_EQ(game_view(4), nullptr);
  EXPECT_EQ(game_view(7), nullptr);
}

}  // namespace
}  // namespace lumora::screens::check_fav
