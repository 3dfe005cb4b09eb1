#include "app/pictures_first.h"

#include <algorithm>

#include "core/games.h"
#include "screens/common/check_rules.h"
#include "screens/common/theme.h"
#include "screens/scr_hot_number/scr_hot_number_rules.h"

namespace lumora::app {

std::vector<std::string> pictures_first(const std::vector<HotColdRecord>& hot_cold,
                                        std::string_view lang) {
  std::vector<std::string> names;
  const auto add = [&](std::string_view n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end())
      names.emplace_back(n);
  };
  add("images/panel.png");
  for (const screens::theme::BallFace& f : screens::theme::kBallFaces) add(f.image);
  add(screens::check_rules::kRedBall);
  // The picker's balls, which the hot and cold boxes show too.
  for (int n = 1; n <= 49; ++n)
    if (const auto image = screens::number_image(std::to_string(n))) add(*image);
  for (const GameInfo& g : kGames) {
    add(g.logo);
    add(g.second_logo);
  }
  // The buttons of the home screen, the prize and check overlays, the analysis legend.
  add("button/btn_prize.png");
  add("button/btn_lucky.png");
  add("button/btn_close.png");
  add("button/btn_back_en.png");  // the check overlay's, in every language
  add("button/btn_back_" + std::string(lang) + ".png");
  add("images/odd_number.png");
  add("images/even_number.png");
  add("button/banner_black.png");
  for (const screens::HotColdSection& s :
       screens::hot_cold_sections(hot_cold, lang)) {
    add(s.cold_title);
    add(s.hot_title);
    for (const auto* box : {&s.cold, &s.hot})
      for (const screens::HotColdSlot& slot : *box) add(slot.image);
  }
  add("button/banner_gold.png");
  return names;
}

}  // namespace lumora::app
