#include "screens/check_biglotto_draw/check_biglotto_draw.h"

#include <optional>
#include <string>

#include "core/json_codec.h"
#include "core/utility.h"
#include "core/games.h"
#include "log/log.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {

using platform::Color;

constexpr float kHeaderHeight = 44;
constexpr float kRowHeight = 66;
constexpr platform::Color kLabel = theme::kLabel;
constexpr platform::Color kValue = theme::kValue;
constexpr BallRowStyle kBalls{30, 31, 13};
constexpr float kBallsLeft = 96;
constexpr float kTextLeft = 8;

}  // namespace

CheckBiglottoDraw::CheckBiglottoDraw(ScreenContext& ctx) : ctx_(ctx) {}

void CheckBiglottoDraw::build(const platform::SceneParams& params) {
  draw_type_ = static_cast<int>(params.get_int("draw_type", 0));
  platform::Group& r = root();
  auto& bg = r.add<platform::Rect>(ctx_.W(), ctx_.H(), platform::colors::white);
  bg.set_anchor(0, 0);
  bg.set_position(-ctx_.ox(), -ctx_.oy());
}

void CheckBiglottoDraw::will_show() {
  platform::Group& r = root();
  const float cw = static_cast<float>(ctx_.content_w());
  const float header = static_cast<float>(ctx_.diffHeight());

  game_ = check_results::game_view(draw_type_);
  const GameInfo* info = game_ ? find_game(game_->code) : nullptr;
  draws_.clear();
  if (!info) {
    log_warning("check results: no checking game with draw_type " + std::to_string(draw_type_));
  } else if (std::optional<std::string> text =
                 ctx_.utility.jsonFile(info->data_file, Dir::documents)) {
    JsonDecoder decoder;
    if (auto list = decoder.draw_list(*text)) {
      draws_ = std::move(*list);
    } else {
      log_warning("check results: " + std::string(info->data_file) + " holds no draw list");
    }
  } else {
    log_warning("check results: cannot read " + std::string(info->data_file));
  }

  // The list spans the side margins too, like the header strip over it; each row keeps its
  // texts and balls in the content column (build_row).
  const float top = header + kHeaderHeight / 2;
  auto& table = r.add<platform::TableView>(
      ctx_.W(), ctx_.H() - ctx_.oy() - top, static_cast<int>(draws_.size()), kRowHeight,
      [this](platform::Group& row, int index) { build_row(row, index); });
  table.set_position(-ctx_.ox(), top);
  table.set_bottom_inset(theme::kTabBarHeight);
  table_ = &table;

  // The header strip over the list's top edge, with the back button at its left.
  auto& panel = r.add<platform::Image>("images/panel.png", ctx_.W(), kHeaderHeight);
  panel.set_position(cw / 2, header);
  auto& back = r.add<platform::ImageButton>("button/btn_back_en.png");
  back.set_anchor(0, 0.5f);
  back.set_position(6, header);
  back.name = "back";
  back.on_release = [this] { engine().scenes().hideOverlay(); };
}

void CheckBiglottoDraw::build_row(platform::Group& row, int index) const {
  if (!game_ || index < 0 || static_cast<std::size_t>(index) >= draws_.size()) return;
  const DrawRecord& rec = draws_[static_cast<std::size_t>(index)];
  const std::string& font = ctx_.myapp.font;
  const float left = ctx_.ox();  // the row starts at the screen's left edge

  const auto add_text = [&](std::string s, float y, float size, Color c) {
    auto& t = row.add<platform::Text>(std::move(s), font, size, c, platform::TextAlign::left);
    t.set_anchor(0, 0);
    t.set_position(left + kTextLeft, y);
  };
  add_text(std::string(ctx_.text("Draw Number:")), 6, 11, kLabel);
  add_text(std::string(rec.draw_no()), 21, 13, kValue);
  if (rec.has_draw_date_cn()) {
    add_text(std::string(ctx_.text("Draw Date:")) + std::string(rec.draw_date_cn()), 44, 11,
             kLabel);
  }

  const MyApp& app = ctx_.myapp;
  const std::vector<Ball> balls = check_rules::row_balls(*game_, rec, app.lucky_no, app.lucky_no2);
  add_ball_row(row, balls, left + kBallsLeft, 8 + kBalls.size / 2, kBalls, app.fontBold,
               "draw_" + std::to_string(index) + "_");

  auto& line = row.add<platform::Rect>(row.width, 1, theme::kDivider);
  line.set_anchor(0, 0);
  line.set_position(0, kRowHeight - 1);
}

std::unique_ptr<platform::Scene> make_check_biglotto_draw(ScreenContext& ctx) {
  return std::make_unique<CheckBiglottoDraw>(ctx);
}

}  // namespace lumora::screens
