/*
 * Flattens the visible display tree into a list and writes it as JSON. collect_objects() goes
 * through the current scene, the overlay and two engine layers depth first, parents before
 * children, multiplying opacity on the way down. The root groups are not listed themselves, only
 * what hangs below them. The script runner's tap commands search the same list, so its order also
 * decides which match is the K-th.
 */
#include "platform/driver/dump.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/loop/engine.h"

namespace lumora::platform {
namespace {

void walk(const Group& g, const std::string& layer, float parent_alpha,
          std::vector<DumpObject>& out) {
  for (const auto& child : g.children()) {
    const Node& n = *child;
    // Skipping a hidden group skips its whole subtree, which is why the children need no check of
    // their ancestors.
    if (!n.visible || n.alpha <= 0.f) continue;
    // The same capped product as Node::effective_alpha(), carried down instead of looked up: 0.5
    // above a child at 0.5 gives 0.25.
    float a = parent_alpha * std::min(n.alpha, 1.f);
    DumpObject o;
    o.layer = layer;
    o.kind = std::string(n.kind());
    o.name = n.name;
    o.text = std::string(n.text());
    o.image = std::string(n.image());
    o.rect = n.content_bounds();
    o.alpha = a;
    out.push_back(std::move(o));
    if (auto* cg = dynamic_cast<const Group*>(&n)) walk(*cg, layer, a, out);
  }
}

void walk_root(const Group& root, const std::string& layer, std::vector<DumpObject>& out) {
  if (!root.visible || root.alpha <= 0.f) return;
  walk(root, layer, std::min(root.alpha, 1.f), out);
}

// Length of the valid UTF-8 sequence at the start of s, or 0.
size_t utf8_length(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // The first byte is read unchecked, so s must not be empty; quote() calls this only while bytes
  // remain.
  unsigned char c = b(0);
  // The lead byte's top bits give the length: 0xe2 starts three bytes, while a stray continuation
  // byte such as 0x80 matches none and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((b(i) & 0xc0) != 0x80) return 0;
  if (n == 2 && c < 0xc2) return 0;                   // overlong
  if (n == 3 && c == 0xe0 && b(1) < 0xa0) return 0;   // overlong
  if (n == 3 && c == 0xed && b(1) >= 0xa0) return 0;  // surrogate
  // Four bytes must encode U+10000 to U+10FFFF: f0 followed by less than 90 is overlong, and f4
  // followed by 90 or more is past the end.
  if (n == 4 && ((c == 0xf0 && b(1) < 0x90) || c > 0xf4 || (c == 0xf4 && b(1) >= 0x90))) return 0;
  return n;
}

// A JSON string. Bytes that are not UTF-8 (a text from a broken record) become U+FFFD,
// so the dump always parses.
std::string quote(std::string_view s) {
  std::string out = "\"";
  while (!s.empty()) {
    size_t n = utf8_length(s);
    if (n == 0) {
      out += "\\ufffd";
      // Dropping a single byte lets decoding pick up again at the next one, so valid text after a
      // bad byte survives.
      s.remove_prefix(1);
      continue;
    }
    if (n > 1) {
      out.append(s.substr(0, n));
      s.remove_prefix(n);
      continue;
    }
    char c = s.front();
    s.remove_prefix(1);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Up to three decimals, no trailing zeros: stable text for tests to compare.
std::string number(double v) {
  // Without this, -0.0002 would print as -0.000 and be trimmed to -0.
  if (std::abs(v) < 0.0005) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  // The point stops the zero trimming, so 100.000 becomes 100 and not 1, and 1.500 becomes 1.5.
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::vector<DumpObject> collect_objects(Engine& engine) {
  std::vector<DumpObject> out;
  SceneManager& sm = engine.scenes();
  if (Scene* s = sm.current_scene()) walk_root(s->root(), s->name(), out);
  if (Scene* o = sm.overlay()) walk_root(o->root(), o->name(), out);
  walk_root(engine.top_layer(), "top", out);
  walk_root(engine.blocking_layer(), "top", out);
  return out;
}

std::string dump_json(Engine& engine) {
  const Metrics& m = engine.metrics();
  SceneManager& sm = engine.scenes();
  std::string j = "{\"time_ms\": " + std::to_string(engine.now_ms());
  j +=
      ", \"scene\": " + (sm.current_scene() ? quote(sm.current_scene_name()) : std::string("null"));
  j += ", \"overlay\": " + (sm.overlay() ? quote(sm.overlay_name()) : std::string("null"));
  j += ", \"content\": {\"width\": " + std::to_string(m.content_w) +
       ", \"height\": " + std::to_string(m.content_h) + ", \"W\": " + number(m.W) +
       ", \"H\": " + number(m.H) + ", \"ox\": " + number(m.ox) + ", \"oy\": " + number(m.oy) + "}";
  j += ", \"objects\": [";
  bool first = true;
  for (const DumpObject& o : collect_objects(engine)) {
    j += first ? "\n  " : ",\n  ";
    first = false;
    j += "{\"layer\": " + quote(o.layer) + ", \"kind\": " + quote(o.kind);
    if (!o.name.empty()) j += ", \"name\": " + quote(o.name);
    if (!o.text.empty()) j += ", \"text\": " + quote(o.text);
    if (!o.image.empty()) j += ", \"image\": " + quote(o.image);
    j += ", \"x\": " + number(o.rect.x) + ", \"y\": " + number(o.rect.y) +
         ", \"w\": " + number(o.rect.w) + ", \"h\": " + number(o.rect.h) +
         ", \"alpha\": " + number(o.alpha) + "}";
  }
  // With no objects the list closes on the same line as an empty array.
  j += first ? "]}\n" : "\n]}\n";
  return j;
}

bool write_dump(Engine& engine, const std::filesystem::path& file, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << dump_json(engine);
  // Pushes buffered bytes out before the last check, so a write that fails late is still reported.
  if (out) out.flush();
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool on_screen(Engine& engine, Vec2 p) {
  return engine.metrics().screen_area().contains(p);
}

}  // namespace lumora::platform
