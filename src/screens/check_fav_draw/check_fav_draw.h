#pragma once
// The favourite check overlay: every stored draw of the favourite's game, one row per draw,
// the drawn numbers that the favourite holds lit and the rest dim. It opens empty; once the
// cross-fade has finished it reads the list file whole and adds the rows, which are built as
// they come into view from the picks as they are at that moment.

#include <memory>
#include <vector>

#include "core/records.h"
#include "platform/scene/scene.h"
#include "screens/check_fav_draw/check_fav_draw_rules.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class TableView;
}

namespace lumora::screens {

class CheckFavDraw : public platform::Scene {
 public:
  explicit CheckFavDraw(ScreenContext& ctx);

  void build(const platform::SceneParams& params) override;  // header, back button, empty list
  void did_show() override;  // the cross-fade has finished: the list is read and its rows added

  std::size_t draw_count() const { return draws_->size(); }
  const platform::TableView* table() const { return table_; }

 private:
  void build_row(platform::Group& row, int index) const;

  ScreenContext& ctx_;
  int draw_type_ = 0;
  const check_fav::CheckView* game_ = nullptr;
  DrawList draws_ = empty_draw_list();
  platform::TableView* table_ = nullptr;
};

std::unique_ptr<platform::Scene> make_check_fav_draw(ScreenContext& ctx);

}  // namespace lumora::screens
