#pragma once
// The hot and cold numbers screen: one scrolling page of four games, each with its ten least
// and ten most drawn numbers and their counts, under a fixed legend. Nothing on it takes a
// touch but the page itself; the slot rules live in scr_hot_number_rules.h.

#include <memory>

#include "platform/scene/scene.h"
#include "screens/common/screen_context.h"
#include "screens/scr_hot_number/scr_hot_number_rules.h"

namespace lumora::platform {
class Group;
}

namespace lumora::screens {

class ScrHotNumber : public platform::Scene {
 public:
  explicit ScrHotNumber(ScreenContext& ctx);

  void build(const platform::SceneParams&) override;
  void did_show() override;  // fully on view: the other screens kept hidden go

 private:
  float add_section(platform::Group& page, const HotColdSection& section, float top);
  float add_box(platform::Group& page, const std::vector<HotColdSlot>& box, const std::string& name,
                float top);

  ScreenContext& ctx_;
};

std::unique_ptr<platform::Scene> make_scr_hot_number(ScreenContext& ctx);

}  // namespace lumora::screens
