/*
 * Writes and reads the game code under one shared key, so the opener and the overlay cannot
 * disagree on its name. Reading checks the kind and range of the value before narrowing it.
 */
#include "screens/common/game_overlay.h"

#include <limits>
#include <string>
#include <variant>

#include "log/log.h"
#include "platform/loop/engine.h"
#include "screens/common/theme.h"

namespace lumora::screens {

void open_game_overlay(ScreenContext& ctx, std::string_view scene, int code, bool modal) {
  platform::OverlayOptions options;
  options.modal = modal;
  options.cross_fade_ms = theme::kCrossFadeMs;
  options.params.set(std::string(kGameParam), code);
  ctx.engine.scenes().showOverlay(std::string(scene), options);
}

std::optional<int> game_code(const platform::SceneParams& params, std::string_view overlay) {
  const std::string key(kGameParam);
  const auto found = params.values().find(key);
  // get_if gives nullptr when the value is held as another type, so a code passed as text is
  // refused, not converted.
  const long long* value =
      found == params.values().end() ? nullptr : std::get_if<long long>(&found->second);
  if (value == nullptr || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    // The missing key is ruled out first, so describe() is dereferenced only for a key that is
    // present.
    const std::string why = found == params.values().end() ? "no " + key
                            : value == nullptr
                                ? key + " \"" + *params.describe(key) + "\" is text"
                                : key + " " + *params.describe(key) + " is no game code";
    log_warning(std::string(overlay) + ": opened with " + why + "; it shows no game");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace lumora::screens
