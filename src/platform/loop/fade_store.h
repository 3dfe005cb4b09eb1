#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/node.h"
#include "platform/render/fade_blend.h"

namespace lumora::platform {

// What a partial frame keeps of a picture that fades alone (a pulse) to repaint its next steps
// from: the pixels of its area without it, its own pixels and where they land, and the
// opacities at which that repaint was checked against painting, pixel for pixel. Anything else
// that changes asks for a whole frame, which drops it.
struct FadeStore {
  NodeRef node;
  std::string image;
  PixelBox area;  // on the output
  // Its frames paint something the repaint cannot make (another draw over it, a scaled copy):
  // painted as they are until it is dropped.
  bool refused = false;
  FadeArea pixels;
  std::bitset<256> checked, differs;  // by opacity; 255 is a plain copy, no blend
  int since_check = 0;  // repaints since the last painted, checked one

  bool holds(const Node* n, const PixelBox& a, std::string_view img) const {
    return n && node.get() == n && image == img && area.x == a.x && area.y == a.y &&
           area.w == a.w && area.h == a.h;
  }
  void drop() { *this = FadeStore{}; }
  // Opacities below full whose blend matched painting, or did not.
  size_t blends_checked() const { return checked.count() - (checked[255] ? 1 : 0); }
  size_t blends_differing() const { return differs.count() - (differs[255] ? 1 : 0); }
};

}  // namespace lumora::platform
