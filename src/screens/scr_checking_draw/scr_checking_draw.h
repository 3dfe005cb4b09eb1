#pragma once
// The number checking screen: the game selector, the 7 x 7 main-zone grid and the second-zone
// row, the lucky button, reset, check and save. The rules live in scr_checking_draw_rules.h;
// this file only draws their result and turns touches and shakes into rule calls.

#include <array>
#include <memory>
#include <vector>

#include "platform/loop/subscription.h"
#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace lumora::platform {
class GameSelector;
class ImageButton;
}

namespace lumora::screens {

class ScrCheckingDraw : public platform::Scene {
 public:
  explicit ScrCheckingDraw(ScreenContext& ctx);

  void build(const platform::SceneParams&) override;
  void will_show() override;  // entered: 威力彩, nothing picked, shakes listened to
  void did_show() override;   // fully appeared: other screens not on display go
  void hide() override;       // left: no more shakes, the check lists' buffers go

  const checking::PickerState& state() const { return state_; }

 private:
  void select_game(int game);
  void toggle_ball(std::vector<NumberBall>& zone, int id);
  void reset();
  void lucky();
  void check();
  void save();
  void shaken();
  // Draws the pick state and the selector as they are now.
  void refresh();

  ScreenContext& ctx_;
  checking::PickerState state_;
  platform::ImageButton* lucky_button_ = nullptr;
  platform::GameSelector* games_ = nullptr;
  std::vector<platform::ImageButton*> main_balls_, second_balls_;
  platform::Subscription shake_;
};

std::unique_ptr<platform::Scene> make_scr_checking_draw(ScreenContext& ctx);

}  // namespace lumora::screens
