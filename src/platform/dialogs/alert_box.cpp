/*
 * Builds a modal message box completely in its constructor: the theme, scaled, gives the measures,
 * the wrapped message gives the height, and the parts are then placed relative to the card.
 * Children paint in the order they are added, so that order is part of the look. ShowAlert puts
 * the box into the engine's blocking layer; from there the button's release leads to close(),
 * which detaches the box before it runs on_close.
 */
#include "platform/dialogs/alert_box.h"

#include <algorithm>

#include "log/log.h"
#include "platform/dialogs/dialog_icon.h"
#include "platform/dialogs/theme.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/backdrop/backdrop.h"
#include "platform/widgets/button/button.h"

namespace lumora::platform {
namespace {

// The box's button: a filled pill that darkens while held.
class AlertButton : public Button {
 public:
  AlertButton(const DialogTheme& theme, float w, float h, float radius)
      : Button(w, h), normal_(theme.button), held_(theme.button_held) {
    // The button owns the face as a child; face_ only points to it so that held_changed() can
    // recolour it.
    face_ = &add<RoundRect>(normal_, colors::transparent, radius, 0);
    face_->set_anchor(0, 0);
    face_->set_size(w, h);
  }

 protected:
  void held_changed() override { face_->fill = held() ? held_ : normal_; }

 private:
  Color normal_, held_;
  RoundRect* face_ = nullptr;
};

}  // namespace

AlertBox::AlertBox(const AlertBoxContent& content, RectF screen) : content_(content) {
  const DialogTheme& t = dialog_theme(content.theme);
  // Written as a test for greater than zero so that a NaN scale falls back to 1 as well.
  const float s = content.gui_scale > 0 ? content.gui_scale : 1;
  if (!(content.gui_scale > 0))
    log_warning("alert box: scale " + std::to_string(content.gui_scale) + " is not positive; drawn at scale 1");
  set_anchor(0, 0);

  // Added before the card, so it is painted beneath it.
  add<Backdrop>(t.backdrop, screen);

  const float w = screen.w * t.width_share * s;
  const float pad = t.padding * s, corner = t.corner * s, title_h = t.title_height * s;

  // The message first: its wrapped height sets the box's.
  auto message = std::make_unique<Text>(content.message, t.font, t.message_size * s, t.message_text,
                                        TextAlign::center);
  message->set_box_width(w - 2 * pad, true);
  // Leaves room for at least the font size when the measured height is smaller, as with an empty
  // text measured as 0.
  const float message_h = std::max(message->height, t.message_size * s);
  const float button_h = t.button_height * s;
  // At scale 1 a message 18 high gives 40 + 16 + 18 + 16 + 36 + 16 = 142.
  const float h = title_h + pad + message_h + pad + button_h + pad;
  const Vec2 c = screen.centre();
  box_ = {c.x - w / 2, c.y - h / 2, w, h};

  // The card: a title-coloured rounded box, its lower part covered in the body colour
  // with rounded bottom corners, and a thin border over both.
  auto& card = add<Group>();
  card.set_anchor(0, 0);
  card.set_position(box_.x, box_.y);
  card.set_size(w, h);
  card.name = "alert_box";
  auto& head = card.add<RoundRect>(t.title_bar, colors::transparent, corner, 0);
  head.set_anchor(0, 0);
  // One corner taller than the title bar, so that the rounded bottom corners lie under the body
  // and the bar ends in a straight edge.
  head.set_size(w, title_h + corner);
  auto& body = card.add<Rect>(w, h - title_h - corner, t.body);
  body.set_anchor(0, 0);
  body.set_position(0, title_h);
  auto& foot = card.add<RoundRect>(t.body, colors::transparent, corner, 0);
  foot.set_anchor(0, 0);
  // With h = 142 and a corner of 10 the body ends at 132 and the foot spans 122 to 142: its
  // rounded top disappears against the body, and only its bottom corners show.
  foot.set_position(0, h - 2 * corner);
  foot.set_size(w, 2 * corner);
  auto& border = card.add<RoundRect>(colors::transparent, t.border, corner, std::max(0.5f, s * 0.75f));
  border.set_anchor(0, 0);
  border.set_size(w, h);

  // Title: icon and text, centred together in the title bar.
  const float icon = t.icon_size * s, gap = 6 * s;
  auto& title = card.add<Text>(content.title, t.bold_font, t.title_size * s, t.title_text);
  // The title's measured width is needed before either part can be placed. In a box 260 wide, a
  // title of 100 makes a row of 22 + 6 + 100 = 128, so the icon starts at 66 and the text at 94.
  const float title_w = icon + gap + title.width;
  const float left = (w - title_w) / 2;
  auto& badge = card.add<DialogIcon>(content.title_icon, icon, t.icon_accent, colors::white);
  badge.set_anchor(0, 0.5f);
  badge.set_position(left, title_h / 2);
  title.set_anchor(0, 0.5f);
  title.set_position(left + icon + gap, title_h / 2);

  // Adopted only now, after the body, which would otherwise be painted over it.
  Text& msg = static_cast<Text&>(card.adopt(std::move(message)));
  msg.set_anchor(0.5f, 0);
  msg.set_position(w / 2, title_h + pad);

  // The one button.
  const float button_w = std::min(w - 2 * pad, 150 * s);
  auto& button = card.add<AlertButton>(t, button_w, button_h, button_h / 2);
  button.set_anchor(0.5f, 0);
  button.set_position(w / 2, h - pad - button_h);
  button.name = "alert_button";
  auto& caption = button.add<Text>(content.button_caption, t.bold_font, t.button_size * s, t.button_text);
  const float tick = 18 * s, tick_gap = 5 * s;
  const float row_w = tick + tick_gap + caption.width;
  auto& tick_icon = button.add<DialogIcon>(content.button_icon, tick, t.button_text, colors::transparent);
  tick_icon.set_anchor(0, 0.5f);
  tick_icon.set_position((button_w - row_w) / 2, button_h / 2);
  caption.set_anchor(0, 0.5f);
  caption.set_position((button_w - row_w) / 2 + tick + tick_gap, button_h / 2);
  button.on_release = [this] { close(); };
}

void AlertBox::close() {
  // Copied because outside an event handler the removal may destroy this box, and on_close with
  // it.
  auto done = on_close;
  if (Group* p = parent()) p->remove(*this);  // destroyed once the event is handled
  if (done) done();
}

AlertBox& ShowAlert(Engine& engine, const AlertBoxContent& content) {
  const Metrics& m = engine.metrics();
  auto& box = engine.blocking_layer().add<AlertBox>(content, m.screen_area());
  engine.invalidate();
  return box;
}

}  // namespace lumora::platform
