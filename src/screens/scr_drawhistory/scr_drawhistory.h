#pragma once
// The draw history screen: every stored draw of five games, one list at a time, chosen by the
// logo bar at the top. The five lists are made at once and only shown or hidden afterwards, so
// each keeps its place; a row is built when it comes into view, from its game's list in myapp
// as it stands then.

#include <array>
#include <memory>
#include <vector>

#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"
#include "screens/scr_drawhistory/scr_drawhistory_rules.h"

namespace lumora::platform {
class GameSelector;
class TableView;
}  // namespace lumora::platform

namespace lumora::screens {

class ScrDrawHistory : public platform::Scene {
 public:
  explicit ScrDrawHistory(ScreenContext& ctx);
  void build(const platform::SceneParams&) override;

  const platform::TableView* list(int index) const {
    return lists_[static_cast<std::size_t>(index)];
  }

 private:
  void show_game(int index);
  void build_row(platform::Group& row, const draw_history::HistoryGame& game,
                 const std::vector<DrawRecord>& list, int index) const;

  ScreenContext& ctx_;
  platform::GameSelector* selector_ = nullptr;
  std::array<platform::TableView*, draw_history::kGameCount> lists_{};
};

std::unique_ptr<platform::Scene> make_scr_drawhistory(ScreenContext& ctx);

}  // namespace lumora::screens
