#pragma once
// The one place that maps scene names to the code that makes each screen and overlay.

#include <memory>
#include <span>
#include <string_view>

#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "screens/common/screen_context.h"

namespace lumora::app {

using ScreenFactory = std::unique_ptr<platform::Scene> (*)(screens::ScreenContext&);

struct SceneEntry {
  std::string_view name;
  ScreenFactory make;
};

// Every scene of the app, launch screen first.
std::span<const SceneEntry> scene_table();

// Registers every scene of the table with the manager; each is made with `ctx`, which must
// outlive the manager.
void register_scenes(platform::SceneManager& scenes, screens::ScreenContext& ctx);

}  // namespace lumora::app
