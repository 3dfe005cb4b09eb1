#pragma once
// The prize overlay: the newest draw of one game over its prize table, opened by a prize
// button of the latest results screen with the parameter draw_type.

#include <memory>

#include "core/records.h"
#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"

namespace lumora::platform {
class Group;
class TableView;
}  // namespace lumora::platform

namespace lumora::screens {

class ScrPrizeinfo : public platform::Scene {
 public:
  explicit ScrPrizeinfo(ScreenContext& ctx);
  void build(const platform::SceneParams& params) override;
  void will_show() override;

 private:
  void build_line(platform::Group& row, int index, float width) const;

  ScreenContext& ctx_;
  int draw_type_ = 0;
  PrizeList lines_;  // the table as it stood when opened
  platform::TableView* table_ = nullptr;
  float header_y_ = 0;
};

std::unique_ptr<platform::Scene> make_scr_prizeinfo(ScreenContext& ctx);

}  // namespace lumora::screens
