#pragma once
// The favourites screen: the gold header with its title and one row per saved set (delete
// button, logo, balls, check button). The rules live in scr_favourite_rules.h; this file only
// draws favourite_draw and turns the two buttons into rule calls.

#include <memory>

#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class TableView;
}

namespace lumora::screens {

class ScrFavourite : public platform::Scene {
 public:
  explicit ScrFavourite(ScreenContext& ctx);

  void build(const platform::SceneParams&) override;  // header, hidden picks, favourites afresh
  void will_show() override;  // screens not on display go before this one comes into view
  void did_show() override;   // fully in view: the list and its rows
  void hide() override;       // left: the check lists' buffers go

  const platform::TableView* table() const { return table_; }

 private:
  void build_row(platform::Group& row, int index);
  void remove(int index);
  void check(int index);

  ScreenContext& ctx_;
  platform::TableView* table_ = nullptr;
};

std::unique_ptr<platform::Scene> make_scr_favourite(ScreenContext& ctx);

}  // namespace lumora::screens
