#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/display_profile.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "core/list_file_cache.h"
#include "core/records.h"

namespace lumora {

// One empty list per game of the catalogue.
inline std::array<DrawList, kGames.size()> empty_draw_lists() {
  std::array<DrawList, kGames.size()> lists;
  lists.fill(empty_draw_list());
  return lists;
}

// One selectable number of the picker.
struct NumberBall {
  int id = 0;
  bool enabled = false;
  bool shown = false;
  float opacity = 0.3f;
};

// The one shared state object: every cached list, the pick state, fonts, screen metrics and
// the advertising identifiers. Lists are replaced whole, never edited in place.
struct MyApp {
  float W = 0, H = 0;    // the whole screen in content units, margins included
  float ox = 0, oy = 0;  // side and top margins in content units
  std::string font = "Droid Sans";
  std::string fontBold = "Droid Sans Bold";
  std::string appID, interstitialUnitID, bannerUnitID;

  std::vector<FavouriteRecord> favourite_draw;
  PrizeList prizeinfo = empty_prize_list();
  // Every game's draw list, by catalogue position (kGames); the named ones below read it.
  std::array<DrawList, kGames.size()> draw_lists = empty_draw_lists();
  HotColdList hotcoldnumber = empty_hotcold_list();

  std::vector<NumberBall> lucky_no;   // main zone, 49 balls
  std::vector<NumberBall> lucky_no2;  // second zone, 8 balls

  // The draw list of a game code; an unknown code gives an empty list that belongs to no game.
  DrawList& draw_list(int game_code);
  const DrawList& draw_list(int game_code) const;

  // The lists by their names in myapp.
  DrawList& power_ball_list() { return draw_list(1); }
  DrawList& big_lotto_list() { return draw_list(2); }
  DrawList& today_lotto_list() { return draw_list(3); }
  DrawList& star_lotto_list() { return draw_list(4); }
  DrawList& daifullchoi_result() { return draw_list(6); }  // never loaded: stays empty
  DrawList& doublewin_result() { return draw_list(7); }
  const DrawList& power_ball_list() const { return draw_list(1); }
  const DrawList& big_lotto_list() const { return draw_list(2); }
  const DrawList& today_lotto_list() const { return draw_list(3); }
  const DrawList& star_lotto_list() const { return draw_list(4); }
  const DrawList& daifullchoi_result() const { return draw_list(6); }
  const DrawList& doublewin_result() const { return draw_list(7); }

  // The app's one JSON decoder: start-up's data step and every later read of a data file
  // reuse its parser and file buffer instead of allocating (and faulting in) fresh ones.
  // Shared by copies of the state.
  JsonDecoder& decoder();
  std::shared_ptr<JsonDecoder> json_decoder;
  // The lists the check overlays decoded, by file: an opening over an unchanged file reuses
  // its list. Shared by copies of the state.
  ListFileCache& list_files();
  std::shared_ptr<ListFileCache> list_file_cache;

 private:
  DrawList no_list_ = empty_draw_list();
};

// The application-wide values. W_ and H_ are the content size of the display profile.
struct AppValues {
  int W_ = 0, H_ = 0;
  std::string lang = "zh-Hant";
  int diffHeight = 60;
  bool isTablet = false;
  float GUIScale = 1;
};

// Start-up's geometry steps for the display profile's content size as the engine letterboxed
// it into its window: W, H, ox, oy into myapp, and _W, _H, isTablet, GUIScale, diffHeight.
void apply_letterbox(MyApp& app, AppValues& values, ContentSize content, const Letterbox& box);

}  // namespace lumora
