/*
 * Ties each scene name to a plain factory function in one constant table and registers that table
 * with the scene manager. Registering makes no screen: the manager receives one closure per name,
 * and a scene is built only when its closure is called. All the closures share the one screen
 * context.
 */
#include "app/scene_registry.h"

#include <string>

#include "screens/check_biglotto_draw/check_biglotto_draw.h"
#include "screens/check_fav_draw/check_fav_draw.h"
#include "screens/common/scene_names.h"
#include "screens/scene_play/scene_play.h"
#include "screens/scr_analyst1/scr_analyst1.h"
#include "screens/scr_checking_draw/scr_checking_draw.h"
#include "screens/scr_drawhistory/scr_drawhistory.h"
#include "screens/scr_favourite/scr_favourite.h"
#include "screens/scr_home_scroll/scr_home_scroll.h"
#include "screens/scr_hot_number/scr_hot_number.h"
#include "screens/scr_prizeinfo/scr_prizeinfo.h"

namespace lumora::app {

namespace names = screens::names;
using screens::ScreenContext;

namespace {

// One line per scene; a screen still to come shows its tab's caption only.
const SceneEntry kScenes[] = {
    {names::scene_play, &screens::make_scene_play},
    {names::scr_home_scroll, &screens::make_scr_home_scroll},
    {names::scr_prizeinfo, &screens::make_scr_prizeinfo},
    {names::scr_drawhistory, &screens::make_scr_drawhistory},
    {names::scr_checking_draw, &screens::make_scr_checking_draw},
    {names::check_biglotto_draw, &screens::make_check_biglotto_draw},
    {names::scr_analyst1, &screens::make_scr_analyst1},
    {names::scr_favourite, &screens::make_scr_favourite},
    {names::check_fav_draw, &screens::make_check_fav_draw},
    {names::scr_hot_number, &screens::make_scr_hot_number},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const SceneEntry> scene_table() { return kScenes; }

void register_scenes(platform::SceneManager& scenes, ScreenContext& ctx) {
  for (const SceneEntry& e : kScenes) {
    // The closure copies the function pointer but holds ctx by reference, so ctx must still exist
    // at every later call.
    ScreenFactory make = e.make;
    scenes.register_scene(std::string(e.name), [make, &ctx] { return make(ctx); });
  }
  // Start-up gets here before load_data, so the draw lists in myapp are still empty at this point.
  screens::load_home_module(ctx.myapp);
}

}  // namespace lumora::app
