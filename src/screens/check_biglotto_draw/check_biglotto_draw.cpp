#include "screens/check_biglotto_draw/check_biglotto_draw.h"

#include <optional>
#include <string>

#include "core/json_codec.h"
#include "core/log.h"
#include "core/startup_data.h"
#include "core/utility.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/scene_play/scene_play_rules.h"

namespace lumora::screens {

namespace {

using platform::Color;

constexpr float kHeaderHeight = 44;
constexpr float kRowHeight = 66;
constexpr float kBallSize = 30;
constexpr float kBallStep = 31;
constexpr float kBallsLeft = 96;
constexpr float kTextLeft = 8;
constexpr Color kLabel{90, 90, 90, 255};
constexpr Color kValue{20, 20, 20, 255};
constexpr Color kBallText{40, 40, 40, 255};  // stays legible on a dimmed ball
constexpr Color kDivider{220, 220, 220, 255};

}  // namespace

CheckBiglottoDraw::CheckBiglottoDraw(ScreenContext& ctx) : ctx_(ctx) {}

void CheckBiglottoDraw::build(const platform::SceneParams&) {
  platform::Group& r = root();
  auto& bg = r.add<platform::Rect>(ctx_.W(), ctx_.H(), platform::colors::white);
  bg.set_anchor(0, 0);
  bg.set_position(-ctx_.ox(), -ctx_.oy());
}

void CheckBiglottoDraw::will_show() {
  platform::Group& r = root();
  const float cw = static_cast<float>(ctx_.content_w());
  const float header = static_cast<float>(ctx_.diffHeight());

  const long long draw_type = params().get_int("draw_type", 0);
  game_ = check_results::game_view(static_cast<int>(draw_type));
  draws_.clear();
  if (!game_) {
    log_line("check results: no checking game with draw_type " + params().get_string("draw_type"));
  } else if (JsonDecoder& decoder = ctx_.myapp.decoder();
             read_into(decoder, ctx_.utility, game_->list_file)) {
    if (auto list = decoder.file_draw_list()) {
      draws_ = std::move(*list);
    } else {
      log_line("check results: " + std::string(game_->list_file) + " holds no draw list");
    }
  } else {
    log_line("check results: cannot read " + std::string(game_->list_file));
  }

  // The list spans the side margins too, like the header strip over it; each row keeps its
  // texts and balls in the content column (build_row).
  const float top = header + kHeaderHeight / 2;
  auto& table = r.add<platform::TableView>(
      ctx_.W(), ctx_.H() - ctx_.oy() - top, static_cast<int>(draws_.size()), kRowHeight,
      [this](platform::Group& row, int index) { build_row(row, index); });
  table.set_position(-ctx_.ox(), top);
  table.set_bottom_inset(kTabBarHeight);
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
  float x = left + kBallsLeft;
  for (const check_results::RowBall& b :
       check_results::row_balls(*game_, rec, app.lucky_no, app.lucky_no2)) {
    auto& ball = row.add<platform::Group>();
    ball.set_anchor(0, 0);
    ball.set_position(x, 8);
    ball.set_size(kBallSize, kBallSize);
    ball.name = "draw_" + std::to_string(index) + "_no" + std::to_string(b.field);
    ball.alpha = b.matched ? check_results::kMatchedOpacity : check_results::kUnmatchedOpacity;
    auto& pic = ball.add<platform::Image>(std::string(b.image), kBallSize, kBallSize);
    pic.set_position(kBallSize / 2, kBallSize / 2);
    auto& num = ball.add<platform::Text>(std::string(b.text), ctx_.myapp.fontBold, 13, kBallText,
                                         platform::TextAlign::center);
    num.set_position(kBallSize / 2, kBallSize / 2);
    x += kBallStep;
  }

  auto& line = row.add<platform::Rect>(row.width, 1, kDivider);
  line.set_anchor(0, 0);
  line.set_position(0, kRowHeight - 1);
}

std::unique_ptr<platform::Scene> make_check_biglotto_draw(ScreenContext& ctx) {
  return std::make_unique<CheckBiglottoDraw>(ctx);
}

}  // namespace lumora::screens
