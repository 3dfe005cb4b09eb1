#pragma once
// The result analysis screen: every stored draw of four games, one table at a time, with the
// draw total and whether it is even or odd beside each draw of the number games. The four
// tables are made at once and only shown or hidden afterwards, so each keeps its place; a row
// is built when it comes into view, from its game's list in myapp as it stands then, and its
// total is worked out there and not kept.

#include <array>
#include <memory>
#include <vector>

#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"
#include "screens/scr_analyst1/scr_analyst1_rules.h"

namespace lumora::platform {
class GameSelector;
class TableView;
class Text;
}  // namespace lumora::platform

namespace lumora::screens {

class ScrAnalyst1 : public platform::Scene {
 public:
  explicit ScrAnalyst1(ScreenContext& ctx);
  void build(const platform::SceneParams&) override;

  const platform::TableView* table(int index) const {
    return tables_[static_cast<std::size_t>(index)];
  }

 private:
  void show_game(int index);
  void build_row(platform::Group& row, const analysis::AnalysisGame& game,
                 const std::vector<DrawRecord>& list, int index) const;

  ScreenContext& ctx_;
  platform::GameSelector* selector_ = nullptr;
  platform::Text* caption_ = nullptr;
  std::array<platform::TableView*, analysis::kGameCount> tables_{};
};

std::unique_ptr<platform::Scene> make_scr_analyst1(ScreenContext& ctx);

}  // namespace lumora::screens
