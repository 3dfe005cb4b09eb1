/*
 * Builds a phone-style alert in its constructor: the two texts are measured first, their heights
 * and the number of button rows give the card's height, and the buttons fill the space below the
 * texts. Each button reports its index to chosen(), which closes the alert and then calls
 * on_button. show_system_alert() places the alert in the engine's blocking layer and attaches the
 * handler there.
 */
#include "platform/dialogs/system_alert.h"

#include <algorithm>

#include "platform/dialogs/theme.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/backdrop/backdrop.h"
#include "platform/widgets/button/button.h"

namespace lumora::platform {
namespace {

// The look of a phone's own alert: a pale card, a bold title, the buttons under a
// hairline in the system blue.
constexpr float kWidth = 270;
constexpr float kCorner = 13;
constexpr float kPad = 16;
constexpr float kButtonH = 44;
constexpr float kHairline = 0.5f;
constexpr Color kCard{248, 248, 248, 255};
constexpr Color kLine{200, 199, 204, 255};
constexpr Color kBlue{0, 122, 255, 255};
constexpr Color kHeld{222, 222, 226, 255};
constexpr Color kBackdrop{0, 0, 0, 100};

class AlertChoice : public Button {
 public:
  AlertChoice(const std::string& caption, const std::string& font, float w, float h) : Button(w, h) {
    // The shade comes before the caption so that it darkens the button without hiding the text. It
    // stays in the tree, and holding the button only switches its visibility.
    shade_ = &add<Rect>(w, h, kHeld);
    shade_->set_anchor(0, 0);
    shade_->visible = false;
    auto& t = add<Text>(caption, font, 17, kBlue, TextAlign::center);
    t.set_position(w / 2, h / 2);
  }

 protected:
  void held_changed() override { shade_->visible = held(); }

 private:
  Rect* shade_ = nullptr;
};

}  // namespace

SystemAlert::SystemAlert(std::string title, std::string message, std::vector<std::string> buttons,
                         RectF screen)
    : buttons_(std::move(buttons)) {
  const DialogTheme& t = dialog_theme("WIN_ALERT1");  // for its fonts
  set_anchor(0, 0);
  add<Backdrop>(kBackdrop, screen);

  // A screen 320 wide gets the full 270; one 280 wide gets 248, leaving a margin of 16 on both
  // sides.
  const float w = std::min(kWidth, screen.w - 2 * kPad);
  auto title_text = std::make_unique<Text>(std::move(title), t.bold_font, 17, colors::black, TextAlign::center);
  title_text->set_box_width(w - 2 * kPad, true);
  auto message_text = std::make_unique<Text>(std::move(message), t.font, 13, colors::black, TextAlign::center);
  message_text->set_box_width(w - 2 * kPad, true);
  // These terms must match the positions given to the texts below: a title 20 high and a message
  // 16 high make 16 + 4 + 20 + 4 + 16 + 16 + 4 = 80.
  const float text_h = kPad + 4 + title_text->height + 4 + message_text->height + kPad + 4;
  const bool side_by_side = buttons_.size() == 2;
  // With texts taking 80, no buttons give a card of 80, two share one row for 124, and three stack
  // to 212.
  const size_t rows = buttons_.empty() ? 0 : side_by_side ? 1 : buttons_.size();
  const float h = text_h + kButtonH * static_cast<float>(rows);
  const Vec2 c = screen.centre();

  auto& card = add<Group>();
  card.name = "system_alert";
  card.set_anchor(0, 0);
  card.set_position(c.x - w / 2, c.y - h / 2);
  card.set_size(w, h);
  card.clip = true;  // keeps the held shade of a bottom button inside the card's corners
  auto& face = card.add<RoundRect>(kCard, colors::transparent, kCorner, 0);
  face.set_anchor(0, 0);
  face.set_size(w, h);

  Text& tt = static_cast<Text&>(card.adopt(std::move(title_text)));
  tt.set_anchor(0.5f, 0);
  tt.set_position(w / 2, kPad + 4);
  Text& mt = static_cast<Text&>(card.adopt(std::move(message_text)));
  mt.set_anchor(0.5f, 0);
  // Placed from the title's real height, so a title that wraps pushes the message down.
  mt.set_position(w / 2, tt.y + tt.height + 4);

  // Two buttons on a card 270 wide are 135 each, at x 0 and 135. Three are 270 wide each and start
  // 0, 44 and 88 below the texts.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    float bw = side_by_side ? w / 2 : w;
    float bx = side_by_side ? bw * static_cast<float>(i) : 0;
    float by = text_h + (side_by_side ? 0 : kButtonH * static_cast<float>(i));
    auto& b = card.add<AlertChoice>(buttons_[i], t.font, bw, kButtonH);
    b.set_anchor(0, 0);
    b.set_position(bx, by);
    b.id = static_cast<int>(i);
    // The index is captured by value, since the loop variable is gone when the button is released.
    b.on_release = [this, i] { chosen(static_cast<int>(i)); };
    // Added after its button, so the held shade cannot cover the hairline.
    auto& line = card.add<Rect>(bw, kHairline, kLine);
    line.set_anchor(0, 0);
    line.set_position(bx, by);
    // The divider stands on the left edge of the right-hand button, so it is needed once per pair.
    if (side_by_side && i == 1) {
      auto& divider = card.add<Rect>(kHairline, kButtonH, kLine);
      divider.set_anchor(0, 0);
      divider.set_position(bx, by);
    }
  }
}

// Called directly, this removes the alert without reporting a button. An alert that has no parent
// is left as it is.
void SystemAlert::close() {
  if (Group* p = parent()) p->remove(*this);
}

void SystemAlert::chosen(int index) {
  // A copy, because closing may destroy the alert together with its on_button.
  auto handler = on_button;
  close();  // first, so that the handler may open another alert or end the app
  if (handler) handler(index);
}

SystemAlert& show_system_alert(Engine& engine, std::string title, std::string message,
                               std::vector<std::string> buttons, std::function<void(int)> on_button) {
  const Metrics& m = engine.metrics();
  auto& alert = engine.blocking_layer().add<SystemAlert>(std::move(title), std::move(message),
                                                         std::move(buttons), m.screen_area());
  alert.on_button = std::move(on_button);
  engine.invalidate();
  return alert;
}

}  // namespace lumora::platform
