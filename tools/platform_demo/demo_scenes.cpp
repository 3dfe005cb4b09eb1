/*
 * Builds two scenes and a top bar from the platform's display nodes, so that taps, shakes, a timer
 * and an overlay can be tried by hand or by a driver. start runs first: it adds the fonts and
 * registers both scenes by name before it goes to the first one, since the scenes refer to each
 * other by those names. Callbacks then do the work, rewriting Text nodes through pointers or
 * references that the code here does not own.
 */
#include "demo_scenes.h"

#include <string>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "tap_target.h"

namespace demo {
namespace {

using namespace lumora::platform;

constexpr Color kInk{40, 44, 52, 255};
constexpr Color kAccent{30, 90, 160, 255};

// Children sit in the button's own coordinates, so 80, 22 is the middle of its 160 by 44 box. The
// caller gets the button back to fill in on_tap.
TapTarget& add_button(Group& parent, const std::string& name, const std::string& label, float x,
                      float y) {
  TapTarget& b = parent.add<TapTarget>(name, 160.f, 44.f);
  b.set_position(x, y);
  RoundRect& face = b.add<RoundRect>(kAccent, Color{20, 60, 110, 255}, 22.f, 2.f);
  face.set_size(160, 44);
  face.set_position(80, 22);
  b.add<Text>(label, "Droid Sans Bold", 16.f, colors::white).set_position(80, 22);
  return b;
}

// The screen: counters for taps and shakes, a pulsing image, a 3 s timer, a missing
// image's placeholder, a wrapped paragraph and a button that opens the box.
class Home : public Scene {
 public:
  void build(const SceneParams&) override {
    Group& r = root();
    r.set_anchor(0, 0);
    Rect& header = r.add<Rect>(320.f, 60.f, kAccent);
    header.set_anchor(0, 0);
    r.add<Text>("Platform demo", "Droid Sans Bold", 20.f, colors::white).set_position(160, 30);

    taps_ = &r.add<Text>("Taps: 0", "Droid Sans", 16.f, kInk);
    taps_->name = "taps";
    taps_->set_position(160, 100);
    // The count goes up before it is shown, so the first tap reads "Taps: 1". The box opens over
    // this scene, which keeps its count.
    add_button(r, "open", "Open box", 160, 160).on_tap = [this] {
      taps_->set_text("Taps: " + std::to_string(++tap_count_));
      engine().scenes().showOverlay("demo_box", {.modal = true, .cross_fade_ms = 250});
    };

    Image& badge = r.add<Image>("images/badge.png");
    badge.name = "badge";
    badge.set_position(70, 250);
    // The exact value "off" stops the pulse; another value, such as "no", still pulses.
    if (engine().options().app_value("pulse", "on") != "off") badge.pulse(0.01f, 1.f, 1000);
    Image& missing = r.add<Image>("images/no_such_picture.png", 40.f, 40.f);
    missing.set_position(250, 250);

    timer_text_ = &r.add<Text>("Waiting", "Droid Sans", 16.f, kInk);
    timer_text_->name = "timer";
    timer_text_->set_position(160, 250);
    // The handles for this timer and the shake callback below are kept in members, because both
    // callbacks use this scene's fields and should not be tied to a local of build.
    timer_ = engine().after(3000, [this] { timer_text_->set_text("3 s passed"); });

    shakes_ = &r.add<Text>("Shakes: 0", "Droid Sans", 16.f, kInk);
    shakes_->name = "shakes";
    shakes_->set_position(160, 310);
    shake_ = engine().on_shake(
        [this] { shakes_->set_text("Shakes: " + std::to_string(++shake_count_)); });

    Text& para = r.add<Text>("Lines wrap inside a box of a fixed width. 文字也會換行。",
                             "Droid Sans", 14.f, kInk, TextAlign::center);
    para.set_box_width(260, true);
    para.set_position(160, 380);

    RoundRect& card =
        r.add<RoundRect>(Color{250, 250, 250, 255}, Color{180, 180, 190, 255}, 10.f, 1.f);
    card.set_size(280, 40);
    card.set_position(160, 450);
    r.add<Text>("A rounded card", "Droid Sans", 14.f, kInk).set_position(160, 450);
  }

 private:
  Text* taps_ = nullptr;
  Text* timer_text_ = nullptr;
  Text* shakes_ = nullptr;
  int tap_count_ = 0, shake_count_ = 0;
  Timer timer_;
  Subscription shake_;
};

// The modal box: a veil over the whole screen, margins included, and a card with a
// close button.
class Box : public Scene {
 public:
  void build(const SceneParams&) override {
    Group& r = root();
    r.set_anchor(0, 0);
    const Metrics& m = engine().metrics();
    Rect& veil = r.add<Rect>(m.W, m.H, Color{0, 0, 0, 128});
    veil.set_anchor(0, 0);
    // The root's origin is the content's corner, so the veil moves back by the margins; at 0, 0 it
    // would leave the left and top margins bare.
    veil.set_position(-m.ox, -m.oy);
    RoundRect& card = r.add<RoundRect>(colors::white, kAccent, 14.f, 2.f);
    card.set_size(260, 170);
    card.set_position(160, 260);
    r.add<Text>("Hello from the box", "Droid Sans Bold", 18.f, kInk).set_position(160, 220);
    TapTarget& close = r.add<TapTarget>("close", 40.f, 40.f);
    close.set_position(160, 300);
    close.add<Image>("images/close.png").set_position(20, 20);
    close.on_tap = [this] { engine().scenes().hideOverlay(); };
  }
};

}  // namespace

void start(Engine& engine) {
  const auto res = engine.files().resources();
  engine.fonts().add("Droid Sans", res / "fonts/lumora-regular.otf");
  engine.fonts().add("Droid Sans Bold", res / "fonts/lumora-bold.otf");
  engine.set_background(Color{236, 238, 242, 255});
  engine.scenes().register_scene<Home>("demo_home");
  engine.scenes().register_scene<Box>("demo_box");

  // The top layer: a bar that stays touchable above the modal box.
  Group& top = engine.top_layer();
  Rect& bar = top.add<Rect>(320.f, 50.f, Color{50, 50, 60, 255});
  bar.set_anchor(0, 0);
  bar.set_position(0, 518);
  TapTarget& counter = top.add<TapTarget>("top", 120.f, 40.f);
  // 543 is the bar's top, 518, plus half its height of 50, which centres the counter on the bar.
  counter.set_position(160, 543);
  Text& label = counter.add<Text>("Top: 0", "Droid Sans", 15.f, colors::white);
  label.set_position(60, 20);
  // The lambda is mutable because n is its own running count, kept from tap to tap. It refers to
  // label, which is a child of counter and so goes no earlier than the callback's owner.
  counter.on_tap = [&label, n = 0]() mutable { label.set_text("Top: " + std::to_string(++n)); };

  // Back closes an open overlay first and quits only when there is none, so with the box open it
  // takes two presses to leave.
  engine.on_back([&engine] {
    if (engine.scenes().overlay())
      engine.scenes().hideOverlay();
    else
      engine.device().quit();
  });
  engine.scenes().gotoScene("demo_home");
}

}  // namespace demo
