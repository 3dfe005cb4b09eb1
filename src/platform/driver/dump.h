#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace lumora::platform {

class Engine;

// One effectively visible display object as the driver lists it.
struct DumpObject {
  std::string layer;  // owning scene or overlay name, or "top" (top and blocking layers)
  std::string kind, name, text, image;
  RectF rect;       // content coordinates (x, y = top-left)
  float alpha = 1;  // effective opacity
};

// Every effectively visible object in paint order: scene, overlay, top layer, blocking
// layer. Objects only clipped away or covered are still listed.
std::vector<DumpObject> collect_objects(Engine& engine);

// {"time_ms","scene","overlay","content":{width,height,W,H,ox,oy},"objects":[...]}
std::string dump_json(Engine& engine);
bool write_dump(Engine& engine, const std::filesystem::path& file, std::string* error = nullptr);

// Whether a content point lies on the screen (margins included).
bool on_screen(Engine& engine, Vec2 p);

}  // namespace lumora::platform
