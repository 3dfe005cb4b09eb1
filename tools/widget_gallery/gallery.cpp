/*
 * Shows the platform's widgets on four pages, reached through a tab bar that stays in the top
 * layer while scenes change beneath it. start_gallery loads the fonts, registers the pages and
 * builds the bar from kTabs; a tab then goes to its page by scene name. A page's build calls frame
 * first, for the background and header, and adds its widgets over them. Positions are in content
 * coordinates, where the screen's corner may lie outside 0, 0, so code that fills the screen
 * starts from screen_of.
 */
#include "widget_gallery/gallery.h"

#include <memory>

#include "log/log.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/dialogs/alert_box.h"
#include "platform/dialogs/system_alert.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/busy_indicator/busy_indicator.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/scroll_view/scroll_view.h"
#include "platform/widgets/tab_bar/tab_bar.h"
#include "platform/widgets/table_view/table_view.h"

namespace lumora::gallery {
namespace {

using namespace lumora::platform;

constexpr const char* kFont = "Droid Sans";
constexpr const char* kBold = "Droid Sans Bold";
constexpr float kHeaderH = 44;
constexpr float kTabBarH = 50;
constexpr Color kPage{239, 239, 244, 255};
constexpr Color kHairline{200, 199, 204, 255};
constexpr Color kLabel{109, 109, 114, 255};
constexpr Color kBlue{0, 122, 255, 255};

// Counts from zero, unlike the caption in the same table row: row 0 shows "#0" beside "第 1 列".
std::string index_label(int i) {
  std::string s = "#";
  s += std::to_string(i);
  return s;
}

// The whole screen in content coordinates, margins included.
RectF screen_of(Engine& e) {
  return e.metrics().screen_area();
}

// Anchored at the left edge and half height, so x is where the text begins whatever its length,
// and y can be shared with a ball or button centred on the same row.
Text& label(Group& g, const std::string& s, float x, float y, float size = 13, Color c = kLabel,
            const char* font = kFont) {
  auto& t = g.add<Text>(s, font, size, c);
  t.set_anchor(0, 0.5f);
  t.set_position(x, y);
  return t;
}

// A drawn button with a caption: a white pill with a blue caption.
class PillButton : public Button {
 public:
  PillButton(const std::string& caption, float w, float h) : Button(w, h) {
    // A corner radius of half the height makes the ends full half circles: 20 for a button 40
    // high.
    face_ = &add<RoundRect>(colors::white, kHairline, h / 2, 0.5f);
    face_->set_anchor(0, 0);
    face_->set_size(w, h);
    add<Text>(caption, kBold, 15, kBlue, TextAlign::center).set_position(w / 2, h / 2);
  }

 protected:
  // The pressed look is only a change of fill, so face_ must be set by the constructor before a
  // touch can arrive.
  void held_changed() override { face_->fill = held() ? Color{222, 222, 226, 255} : colors::white; }

 private:
  RoundRect* face_ = nullptr;
};

// Every page: the page colour, a white header with its title and a hairline.
class Page : public Scene {
 protected:
  // Call this first in build, so that the page's own nodes are added after the background and lie
  // over it.
  void frame(const std::string& title) {
    RectF s = screen_of(engine());
    auto& bg = root().add<Rect>(s.w, s.h, kPage);
    bg.set_anchor(0, 0);
    bg.set_position(s.x, s.y);
    // The header starts at the screen's top but must end at kHeaderH. With s.y at -20, for
    // example, it is 44 + 20 = 64 high and still ends at 44.
    auto& head = root().add<Rect>(s.w, kHeaderH - s.y, colors::white);
    head.set_anchor(0, 0);
    head.set_position(s.x, s.y);
    auto& rule = root().add<Rect>(s.w, 0.5f, kHairline);
    rule.set_anchor(0, 0);
    rule.set_position(s.x, kHeaderH - 0.5f);
    root().add<Text>(title, kBold, 17, colors::black).set_position(kContentW / 2.f, kHeaderH / 2);
  }
};

class ButtonsPage : public Page {
 public:
  void build(const SceneParams&) override {
    frame("圖片按鈕");
    Group& r = root();
    label(r, "放開時才動作；按住時顯示按下的圖", 12, 62);
    auto& lucky = r.add<ImageButton>("button/btn_lucky.png", "button/btn_lucky_ovr.png");
    lucky.set_size(kContentW, 40);
    lucky.set_position(kContentW / 2.f, 96);
    lucky.name = "lucky";
    count_ = &label(r, "已按 0 次", 12, 132, 15, colors::black);
    count_->name = "press_count";
    // The lambda captures only the page, so the copies given to other buttons below all raise the
    // same count. It must be set before those copies are made.
    lucky.on_release = [this] {
      ++presses_;
      count_->set_text("已按 " + std::to_string(presses_) + " 次");
    };

    const char* names[][2] = {{"button/btn_check.png", "button/btn_check_ovr.png"},
                              {"button/btn_save.png", "button/btn_save_ovr.png"},
                              {"button/btn_reset.png", ""}};
    for (int i = 0; i < 3; ++i) {
      auto& b = r.add<ImageButton>(names[i][0], names[i][1]);
      // The centres fall at 54, 160 and 266, even about the middle of the 320 wide content.
      b.set_position(54.f + 106.f * static_cast<float>(i), 178);
      b.on_release = lucky.on_release;
    }

    label(r, "透明度：選中的為 1，其餘為 0.5", 12, 222);
    for (int i = 0; i < 3; ++i) {
      auto& b = r.add<ImageButton>("button/btn_type" + std::to_string(i + 1) + ".png");
      b.set_position(56.f + 104.f * static_cast<float>(i), 256);
      b.alpha = i == 0 ? 1.f : 0.5f;
      selector_.push_back(&b);
      // The loop reads selector_ when the button is released, by which time all three are in it,
      // though the first lambda is made when it holds one. The alpha values are the only record of
      // the choice.
      b.on_release = [this, i] {
        for (size_t k = 0; k < selector_.size(); ++k) selector_[k]->alpha = static_cast<int>(k) == i ? 1.f : 0.5f;
      };
    }

    label(r, "停用的按鈕不接受觸碰", 12, 300);
    auto& off = r.add<ImageButton>("button/btn_save.png", "button/btn_save_ovr.png");
    off.set_position(54, 334);
    off.set_enabled(false);
    off.alpha = 0.4f;
    // The disabled button gets the counting callback too, so a touch that got through would show
    // in the count. The alpha above only affects its look.
    off.on_release = lucky.on_release;

    label(r, "圖示按鈕", 12, 378);
    const char* icons[] = {"button/btn_delete_icon.png", "button/btn_check_icon.png", "button/btn_prize.png"};
    for (int i = 0; i < 3; ++i) {
      auto& b = r.add<ImageButton>(icons[i]);
      // The first two icons stand together at 28 and 76; the third is set apart at 160.
      b.set_position(i < 2 ? 28.f + 48.f * static_cast<float>(i) : 160.f, 412);
      b.on_release = lucky.on_release;
    }
  }

 private:
  Text* count_ = nullptr;
  int presses_ = 0;
  // Kept in the order the buttons are made, because the release callback compares an index here
  // with the button's number. The pointers do not own the buttons.
  std::vector<ImageButton*> selector_;
};

class ScrollPage : public Page {
 public:
  void build(const SceneParams&) override {
    frame("捲動頁面");
    RectF s = screen_of(engine());
    float top = kHeaderH;
    // The height runs from under the header to the screen's bottom edge, s.y + s.h. The 44 matches
    // the height of the legend panel put in the fixed area below.
    auto& view = root().add<ScrollView>(s.w, s.y + s.h - top, 44.f);
    view.name = "scroll_view";
    view.set_position(s.x, top);
    // The view reaches behind the tab bar, so the bar's height is given as an inset; the table
    // page shortens its view instead.
    view.set_bottom_inset(kTabBarH);
    auto& panel = view.fixed_area().add<Image>("images/panel.png", s.w, 44);
    panel.set_anchor(0, 0);
    view.fixed_area().add<Text>("固定圖例：不隨頁面捲動", kBold, 15, colors::black).set_position(s.w / 2, 22);

    // Never drawn: it holds the last tapped row as text. It gets its name in the button callback,
    // so a search for "scroll_tapped" finds nothing until a row button has been released.
    taps_ = &label(root(), "", 0, 0);
    taps_->visible = false;
    Group& c = view.content();
    for (int i = 0; i < 30; ++i) {
      // A step of 52 is a card of 44 and a gap of 8, so the last of the 30 cards runs from 1516 to
      // 1560.
      float y = 8 + 52.f * static_cast<float>(i);
      auto& card = c.add<RoundRect>(colors::white, kHairline, 10, 0.5f);
      card.set_anchor(0, 0);
      // The view itself starts at s.x, so taking s.x away again puts the card at 12 in content
      // coordinates. With s.x at -20, 32 inside the view is 12 on the page.
      card.set_position(12 - s.x, y);
      card.set_size(kContentW - 24, 44);
      auto& ball = c.add<Image>("images/num1to49/" + std::to_string(i % 49 + 1) + ".png", 32, 32);
      ball.set_position(40 - s.x, y + 22);
      label(c, "號碼 " + std::to_string(i + 1), 66 - s.x, y + 22, 15, colors::black);
      // Rows 1, 4, 7 and so on up to 28 get a button, ten in all, named by the number shown in the
      // row.
      if (i % 3 == 0) {
        auto& b = c.add<ImageButton>("button/btn_check_icon.png");
        b.name = "row_button_" + std::to_string(i + 1);
        b.set_position(kContentW - 40 - s.x, y + 22);
        b.on_release = [this, i] {
          taps_->set_text("按了第 " + std::to_string(i + 1) + " 列");
          taps_->name = "scroll_tapped";
        };
      }
    }
  }

 private:
  Text* taps_ = nullptr;
};

class TablePage : public Page {
 public:
  static constexpr int kRows = 100000;
  void build(const SceneParams&) override {
    frame("列表（100,000 列）");
    RectF s = screen_of(engine());
    float top = kHeaderH;
    // Fills one row for index i. It holds a copy of s, since the table may call it after build has
    // returned. Everything a row shows must come from i alone, so that a row built again looks the
    // same.
    auto& table = root().add<TableView>(s.w, s.y + s.h - top - kTabBarH, kRows, 44.f, [s](Group& row, int i) {
      auto& bg = row.add<Rect>(row.width, row.height, colors::white);
      bg.set_anchor(0, 0);
      auto& line = row.add<Rect>(row.width - 16, 0.5f, kHairline);
      line.set_anchor(0, 0);
      line.set_position(16, row.height - 0.5f);
      // The remainder keeps the picture number from 1 to 49: index 48 gives 49 and index 49 starts
      // again at 1.
      auto& ball = row.add<Image>("images/num1to49/" + std::to_string(i % 49 + 1) + ".png", 28, 28);
      ball.set_position(30 - s.x, row.height / 2);
      auto& t = row.add<Text>("第 " + std::to_string(i + 1) + " 列", kFont, 15, colors::black);
      t.set_anchor(0, 0.5f);
      t.set_position(54 - s.x, row.height / 2);
      auto& n = row.add<Text>(index_label(i), kFont, 13, kLabel, TextAlign::right);
      // Anchored at the right edge, so numbers of different lengths end on the same line.
      n.set_anchor(1, 0.5f);
      n.set_position(kContentW - 16 - s.x, row.height / 2);
    });
    table.name = "table_view";
    table.set_position(s.x, top);
  }
};

class DialogsPage : public Page {
 public:
  // The page keeps a reference, so the service must outlive it.
  explicit DialogsPage(RecordingAdService& ads) : ads_(ads) {}
  void build(const SceneParams&) override {
    frame("對話框與指示");
    Group& r = root();
    float y = 80;
    // Stacks the buttons 56 apart, at 80, 136, 192 and 248, and leaves y at 304 for the result
    // label. It captures locals by reference and so may be used only inside build; the callbacks
    // passed to it are stored, and capture only the page.
    auto add = [&](const std::string& caption, std::function<void()> fn) {
      auto& b = r.add<PillButton>(caption, 240, 40);
      b.set_position(kContentW / 2.f, y);
      b.on_release = std::move(fn);
      y += 56;
    };
    add("ShowAlert 訊息框", [this] {
      ShowAlert(engine(), {.title = "Lumora", .message = "這是一則訊息，放開按鈕即關閉。"});
    });
    add("系統提示", [this] {
      // The number is the place of the chosen button in the list, so 0 is OK. result_ is set at
      // the end of build, before a button can be released.
      show_system_alert(engine(), "退出應用程序", "真的要退出", {"OK", "Cancel"}, [this](int i) {
        result_->set_text(i == 0 ? "選了 OK" : "選了 Cancel");
      });
    });
    add("忙碌指示（2 秒）", [this] {
      set_busy(engine(), true);
      busy_timer_ = engine().after(2000, [this] { set_busy(engine(), false); });
    });
    add("橫幅廣告", [this] {
      ads_.finish_banner();
      ads_.show_banner();
    });
    result_ = &label(r, "", 40, y);
    result_->name = "dialog_result";
  }
  // The busy state is set on the engine, not on this page, so leaving within the two seconds must
  // clear it here rather than count on the page's timer.
  void discard() override { set_busy(engine(), false); }

 private:
  RecordingAdService& ads_;
  Text* result_ = nullptr;
  Timer busy_timer_;
};

struct Tabs {
  const char* scene;
  const char* caption;
  const char* icon;
  const char* selected;
};
// This order gives both the tabs and page_names. The scene names must match those registered in
// start_gallery, which also names the first page itself.
constexpr Tabs kTabs[] = {
    {"gallery_buttons", "按鈕", "assets/tabhome.png", "assets/tabhome-down.png"},
    {"gallery_scroll", "捲動", "assets/tabInfo.png", "assets/tabInfo-down.png"},
    {"gallery_table", "列表", "assets/tabAnalyis.png", "assets/tabAnalyis-down.png"},
    {"gallery_dialogs", "對話框", "assets/tabSearch.png", "assets/tabSearch-down.png"},
};

}  // namespace

const std::vector<std::string>& page_names() {
  // Built on the first call and kept for the program's life, so callers may hold on to the
  // reference.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Tabs& t : kTabs) v.emplace_back(t.scene);
    return v;
  }();
  return names;
}

bool start_gallery(Engine& engine) {
  const auto& res = engine.files().resources();
  // A failure returns before any scene or tab bar exists, so the engine is left without a
  // half-built gallery.
  if (!engine.fonts().add(kFont, res / "fonts/lumora-regular.otf") ||
      !engine.fonts().add(kBold, res / "fonts/lumora-bold.otf")) {
    log_error("gallery: the fonts are missing from " + res.string());
    return false;
  }
  // The stand-in advertising service lives as long as the engine's layers.
  static std::unique_ptr<RecordingAdService> ads;
  ads = std::make_unique<RecordingAdService>(&engine);

  SceneManager& scenes = engine.scenes();
  scenes.register_scene<ButtonsPage>("gallery_buttons");
  scenes.register_scene<ScrollPage>("gallery_scroll");
  scenes.register_scene<TablePage>("gallery_table");
  RecordingAdService* ad_service = ads.get();
  // This page needs the service in its constructor, so it is registered with a factory of its own
  // instead of by type alone.
  scenes.register_scene("gallery_dialogs", [ad_service] { return std::make_unique<DialogsPage>(*ad_service); });

  std::vector<Tab> tabs;
  for (const Tabs& t : kTabs) {
    std::string scene = t.scene;
    // Each callback holds its own copy of the scene name but only a reference to the engine, which
    // must outlive the bar.
    tabs.push_back({t.caption, t.icon, t.selected, [&engine, scene] { engine.scenes().gotoScene(scene); }});
  }
  RectF s = screen_of(engine);
  TabBarStyle style;
  style.pixel_scale = engine.metrics().scale;
  auto& bar = engine.top_layer().add<TabBar>(s.w, kTabBarH, std::move(tabs), style);
  bar.name = "tab_bar";
  bar.set_position(s.x, s.y + s.h - kTabBarH);
  scenes.gotoScene("gallery_buttons");
  return true;
}

}  // namespace lumora::gallery
