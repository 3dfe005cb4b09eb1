#pragma once
// The check results overlay: every stored draw of the chosen game, one row per draw, the
// drawn numbers that the current picks hold lit and the rest dim. The list file is read
// whole when the overlay opens; rows are built as they come into view, from the picks as
// they are at that moment.

#include <memory>
#include <vector>

#include "core/records.h"
#include "platform/scene/scene.h"
#include "screens/check_biglotto_draw/check_biglotto_draw_rules.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class TableView;
}

namespace lumora::screens {

class CheckBiglottoDraw : public platform::Scene {
 public:
  explicit CheckBiglottoDraw(ScreenContext& ctx);

  void build(const platform::SceneParams& params) override;  // keeps draw_type
  void will_show() override;  // reads the list and adds its rows before the cross-fade

  std::size_t draw_count() const { return draws_->size(); }
  const platform::TableView* table() const { return table_; }

 private:
  void build_row(platform::Group& row, int index) const;

  ScreenContext& ctx_;
  int draw_type_ = 0;  // the game code it was opened with
  const check_rules::CheckView* game_ = nullptr;
  DrawList draws_ = empty_draw_list();
  platform::TableView* table_ = nullptr;
};

std::unique_ptr<platform::Scene> make_check_biglotto_draw(ScreenContext& ctx);

}  // namespace lumora::screens
