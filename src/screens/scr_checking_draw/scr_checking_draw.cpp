/*
 * Lets the user pick balls for a game by touch, by the lucky button or by shaking the device, then
 * check or save the set. The picks live in ctx_.myapp as lucky_no and lucky_no2, while state_
 * holds the game and whether saving is allowed. Handlers that change picks or game do so through
 * the checking rules and then call refresh, which copies the data onto the buttons. build must
 * come before will_show, because refresh needs the buttons and selector made there.
 */
#include "screens/scr_checking_draw/scr_checking_draw.h"

#include <string>

#include "core/favourites_file.h"
#include "core/games.h"
#include "core/utility.h"
#include "platform/device/random.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/game_selector/game_selector.h"
#include "platform/widgets/image_button/image_button.h"
#include "screens/common/check_overlay.h"
#include "screens/common/game_overlay.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/scene_names.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {

using platform::Color;
using platform::ImageButton;

constexpr float kBall = layout::kBallSize;  // the numbered ball pictures' size
constexpr float kBallStep = 33;  // ball pitch in the grid and the row
constexpr int kGridColumns = 7;
constexpr float kPanelPad = 4;
constexpr float kSelectorHeight = 34;
constexpr float kGap = 4;
constexpr float kActionButtonGap = 12;
constexpr Color kPanelFill = theme::kPanelFill;
constexpr Color kPanelStroke = theme::kPanelStroke;
constexpr std::string_view kAlertTitle = "Lumora";
constexpr std::string_view kInvalidSet = "未能核對，請再輸入!";
constexpr std::string_view kSavedTextId = "My Favorite Number Saved!";
constexpr std::string_view kNotSavedTextId = "My Favorite Number Not Saved!";
constexpr std::string_view kSecondZoneCaption = "第2區 Second Zone";

std::string ball_image(int id) {
  return "images/num1to49/" + std::to_string(id) + ".png";
}

platform::RoundRect& add_panel(platform::Group& parent, float x, float y, float w, float h) {
  auto& panel = parent.add<platform::RoundRect>(kPanelFill, kPanelStroke, 8, 1);
  // The anchor makes x and y the panel's top left corner, so callers can add padding to the same
  // values to place the contents.
  panel.set_anchor(0, 0);
  panel.set_position(x, y);
  panel.set_size(w, h);
  return panel;
}

}  // namespace

ScrCheckingDraw::ScrCheckingDraw(ScreenContext& ctx) : ctx_(ctx) {}

void ScrCheckingDraw::build(const platform::SceneParams&) {
  platform::Group& r = root();
  const float cw = static_cast<float>(ctx_.content_w());
  const float header = static_cast<float>(ctx_.diffHeight());

  add_page(r, ctx_);

  lucky_button_ =
      &r.add<ImageButton>("button/btn_lucky.png", "button/btn_lucky_ovr.png", ctx_.W(), 40.f);
  lucky_button_->set_keep_centre(true);  // wider screens widen the pill, not its caption
  lucky_button_->set_position(cw / 2, header);
  lucky_button_->on_release = [this] { lucky(); };

  // The game selector: the checking games' buttons spread evenly under the header.
  const float selector_y = header + 20 + kGap + kSelectorHeight / 2;
  std::vector<std::string> images;
  for (int game : checking::kCheckingGames) {
    // Button order follows kCheckingGames, which lets the selector's index be used on that array
    // below. Every code in it must be known to find_game, as the result is used directly.
    images.emplace_back(find_game(game)->checking_button);
  }
  games_ = &r.add<platform::GameSelector>(images, cw, kSelectorHeight, theme::kUnselectedGameOpacity);
  games_->set_position(cw / 2, selector_y);
  for (int i = 0; i < games_->count(); ++i) {
    games_->button(i).name =
        "game_" + std::to_string(checking::kCheckingGames[static_cast<std::size_t>(i)]);
  }
  // Pressing the current game again clears its picks, like choosing it anew.
  games_->on_select = games_->on_reselect = [this](int index) {
    select_game(checking::kCheckingGames[static_cast<std::size_t>(index)]);
  };

  // The main zone: 7 rows of 7, ascending row by row.
  const float grid_w = kGridColumns * kBallStep - (kBallStep - kBall);
  const float panel_x = kGap;
  const float panel_y = selector_y + kSelectorHeight / 2 + kGap;
  // grid_w is seven steps of 33, or 231, less the gap after the last ball, so the padding comes
  // out equal on both sides.
  const float panel_w = grid_w + 2 * kPanelPad;
  // The width serves as the height too, because the grid has as many rows as columns.
  add_panel(r, panel_x, panel_y, panel_w, panel_w);
  // Emptied first so that no pointer to an earlier button remains; refresh pairs button i with
  // ball i, so the buttons must be added in id order.
  main_balls_.clear();
  for (int id = 1; id <= checking::kMainBalls; ++id) {
    auto& b = r.add<ImageButton>(ball_image(id));
    // Ids start at 1, hence the subtraction: ball 9 gives 8 / 7 = 1 and 8 % 7 = 1, the second row
    // and second column.
    const int row = (id - 1) / kGridColumns, col = (id - 1) % kGridColumns;
    b.set_anchor(0, 0);
    b.set_position(panel_x + kPanelPad + static_cast<float>(col) * kBallStep,
                   panel_y + kPanelPad + static_cast<float>(row) * kBallStep);
    b.name = "ball_" + std::to_string(id);
    // id is captured by value, as the loop variable is gone by the time of a press.
    b.on_press = [this, id] { toggle_ball(ctx_.myapp.lucky_no, id); };
    main_balls_.push_back(&b);
  }

  // Reset, check and save one above the other beside the grid.
  const float side_x = (panel_x + panel_w + cw) / 2;
  const char* actions[3][2] = {{"button/btn_reset.png", ""},
                               {"button/btn_check.png", "button/btn_check_ovr.png"},
                               {"button/btn_save.png", "button/btn_save_ovr.png"}};
  for (int i = 0; i < 3; ++i) {
    auto& b = r.add<ImageButton>(actions[i][0], actions[i][1]);
    b.set_anchor(0.5f, 0);
    // side_x is the middle of the space between the panel and the column's right edge. Tops are 34
    // + 12 = 46 apart, so the buttons start 0, 46 and 92 below the first.
    b.set_position(
        side_x, panel_y + kPanelPad + static_cast<float>(i) * (kSelectorHeight + kActionButtonGap));
    // Each lambda has a type of its own, so all three are wrapped in std::function to give the
    // conditional one common type.
    b.on_release = i == 0   ? std::function<void()>([this] { reset(); })
                   : i == 1 ? std::function<void()>([this] { check(); })
                            : std::function<void()>([this] { save(); });
  }

  // The second zone: its caption and panel stay for every game, the balls only for 威力彩.
  const float second_y = panel_y + panel_w + kGap;
  const float row_w = checking::kSecondBalls * kBallStep - (kBallStep - kBall);
  const float second_panel_w = row_w + 2 * kPanelPad;
  const float caption_h = 18;
  // The height holds the caption strip, one row of balls and the padding above and below.
  add_panel(r, (cw - second_panel_w) / 2, second_y, second_panel_w,
            caption_h + kBall + 2 * kPanelPad);
  auto& caption = r.add<platform::Text>(std::string(kSecondZoneCaption), ctx_.myapp.fontBold, 13,
                                        theme::kPanelCaption, platform::TextAlign::left);
  caption.set_anchor(0, 0);
  caption.set_position((cw - row_w) / 2, second_y + 2);
  second_balls_.clear();
  for (int id = 1; id <= checking::kSecondBalls; ++id) {
    auto& b = r.add<ImageButton>(ball_image(id));
    b.set_anchor(0, 0);
    b.set_position((cw - row_w) / 2 + static_cast<float>(id - 1) * kBallStep,
                   second_y + kPanelPad + caption_h);
    b.name = "ball2_" + std::to_string(id);
    b.on_press = [this, id] { toggle_ball(ctx_.myapp.lucky_no2, id); };
    second_balls_.push_back(&b);
  }

  // Must precede refresh, which hides any button that has no ball behind it in its zone.
  checking::fill_zones(checking::zones_of(ctx_.myapp));
  refresh();
  lucky_button_->pulse(theme::kLuckyPulseLow, 1.f, theme::kLuckyPulseHalfMs);
}

void ScrCheckingDraw::will_show() {
  // Runs before refresh so that the first frame shows the state and picks as enter leaves them.
  checking::enter(state_, checking::zones_of(ctx_.myapp));
  refresh();
  // The subscription lasts as long as shake_ holds it; hide resets it, so a shake on another
  // screen does not change the picks here.
  shake_ = ctx_.engine.on_shake([this] { shaken(); });
}

void ScrCheckingDraw::did_show() {
  ctx_.engine.scenes().removeHidden();
}

void ScrCheckingDraw::hide() {
  shake_.reset();
  check_overlay::release_list_buffers(ctx_);
}

void ScrCheckingDraw::select_game(int game) {
  state_.game = game;
  // Takes the zones and the new game, so state_.game is set first and refresh then lights the
  // matching selector button.
  checking::show_game(checking::zones_of(ctx_.myapp), game);
  refresh();
}

void ScrCheckingDraw::toggle_ball(std::vector<NumberBall>& zone, int id) {
  // Ball id sits at zone[id - 1]. The range is checked against the zone's present size, and a
  // toggle that reports no change skips the redraw.
  if (id < 1 || id > static_cast<int>(zone.size())) return;
  if (checking::toggle(zone[static_cast<std::size_t>(id - 1)])) refresh();
}

void ScrCheckingDraw::reset() {
  // Blocks save until a lucky pick or a passed check allows it again.
  state_.can_save = false;
  checking::show_game(checking::zones_of(ctx_.myapp), state_.game);
  refresh();
}

void ScrCheckingDraw::lucky() {
  // A lucky pick may be saved at once, without going through check.
  state_.can_save = true;
  platform::Random& rng = ctx_.random;
  // The rule receives the generator as a function of two bounds, so the picking logic does not
  // depend on the platform's type.
  checking::lucky_pick(checking::zones_of(ctx_.myapp), state_.game,
                       [&rng](int lo, int hi) { return rng.uniform_int(lo, hi); });
  refresh();
}

void ScrCheckingDraw::shaken() {
  ctx_.engine.device().vibrate();
  lucky();
}

void ScrCheckingDraw::check() {
  // An invalid set ends here with an alert and leaves can_save as it was; a valid one may be saved
  // from now on, whatever the overlay shows.
  if (!checking::is_valid_set(checking::zones_of(ctx_.myapp), state_.game)) {
    ctx_.ShowAlert(std::string(kAlertTitle), std::string(kInvalidSet));
    return;
  }
  state_.can_save = true;
  open_game_overlay(ctx_, names::check_biglotto_draw, state_.game, /*modal=*/true);
}

void ScrCheckingDraw::save() {
  if (!state_.can_save) return;
  MyApp& app = ctx_.myapp;
  // The set goes into the file as it is now (another instance may have saved since); one that
  // could not be written stays in memory, so a later save writes it with the rest. The
  // message says which happened.
  const checking::Zones picks = checking::zones_of(app);
  // The lambda edits the list that save_favourite passes in and borrows picks, which therefore has
  // to stay alive during the call.
  const bool written = save_favourite(ctx_.utility, app, [&](std::vector<FavouriteRecord>& favs) {
    return checking::save_pick(favs, picks, state_.game);
  });
  // The message waits until the set is stored for good (in the browser, once IndexedDB has it).
  ctx_.utility.after_stored(written, [&ctx = ctx_](bool stored) {
    ctx.ShowAlert(std::string(kAlertTitle),
                  std::string(ctx.text(stored ? kSavedTextId : kNotSavedTextId)));
  });
}

void ScrCheckingDraw::refresh() {
  const auto draw_zone = [](const std::vector<NumberBall>& zone,
                            const std::vector<ImageButton*>& buttons) {
    // Runs over the buttons rather than the balls: if a zone holds fewer balls than there are
    // buttons, the surplus ones are hidden instead of being read past the end.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const bool known = i < zone.size();
      buttons[i]->visible = known && zone[i].shown;
      buttons[i]->alpha = known ? zone[i].opacity : checking::kUnselectedOpacity;
    }
  };
  draw_zone(ctx_.myapp.lucky_no, main_balls_);
  draw_zone(ctx_.myapp.lucky_no2, second_balls_);
  // The selector is set from state_.game each time, so it also follows a game that was not chosen
  // by a press.
  games_->select(checking::selector_index(state_.game));
  root().invalidate();
}

std::unique_ptr<platform::Scene> make_scr_checking_draw(ScreenContext& ctx) {
  return std::make_unique<ScrCheckingDraw>(ctx);
}

}  // namespace lumora::screens
