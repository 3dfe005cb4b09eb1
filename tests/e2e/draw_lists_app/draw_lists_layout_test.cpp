// On every screen size both screens keep their rows' contents and the selector inside the
// content column, while the lists, the bar and the banner span the screen from edge to edge.

#include <string>

#include "e2e/draw_lists_app/draw_lists_run.h"

namespace lumora::e2e {
namespace {

// Runs the app once per device option string, dumps both screens and checks where their objects
// lie horizontally. Positions count from the content column's left edge, so the column is 0 to cw
// while the screen starts at -ox and is W wide. Kind, image or name decides which of the two
// extents an object must meet, and other objects are ignored.
class DrawListsLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawListsLayout, RowsKeepToTheColumnAndTheListsSpanTheScreen) {
  AppRun app;
  ASSERT_EQ(app.run({"wait 3100", "tap-text 過往派彩", "tap-name game_4", "dump history.json",
                     "tap-text 結果分析", "dump analysis.json", "quit"},
                    7, GetParam()),
            0)
      << app.log();
  for (const auto& [file, layer] : {std::pair{"history.json", "scr_drawhistory"},
                                    std::pair{"analysis.json", "scr_analyst1"}}) {
    SCOPED_TRACE(file);
    const json dump = app.dump(file);
    const double cw = dump["content"]["width"].get<double>();
    const double W = dump["content"]["W"].get<double>(), ox = dump["content"]["ox"].get<double>();
    int lists = 0, contents = 0;
    for (const json& o : dump["objects"]) {
      if (o.value("layer", "") != layer) continue;
      const double left = o["x"].get<double>(), w = o["w"].get<double>();
      const std::string name = o.value("name", "");
      const std::string image = o.value("image", "");
      if (o["kind"] == "tableview" || image == "images/panel.png" ||
          image == "button/banner_black.png") {
        ++lists;
        // With ox 20 and W 360, a list must start at -20 and end at 340.
        EXPECT_NEAR(left, -ox, 0.01) << (name.empty() ? image : name);
        EXPECT_NEAR(w, W, 0.01) << (name.empty() ? image : name);
      } else if (name.rfind("game_", 0) == 0 ||
                 (name.rfind("row_", 0) == 0 && name.find('_', 6) != std::string::npos)) {
        // The search from index 6 passes both underscores of row_4_0, so that full-width group is
        // not counted, while row_4_0_no1 is.
        ++contents;  // selector buttons, balls, totals, parity markers
        EXPECT_GE(left, 0) << name;
        EXPECT_LE(left + w, cw) << name;
      }
    }
    // Without these minimums, a dump with no matching objects would pass unchecked.
    EXPECT_GE(lists, 2);
    EXPECT_GT(contents, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawListsLayout,
                         ::testing::Values("--device Desktop --screen 1280x800",
                                           "--device iPad --screen 768x1024",
                                           "--device Pixel --screen 1080x2340"));

}  // namespace
}  // namespace lumora::e2e
