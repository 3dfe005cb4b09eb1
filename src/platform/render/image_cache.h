#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumora::platform {

class Files;

// Images by resource name. The file is chosen by the content scale: "name@4x.png"
// from 3 pixels per unit, "name@2x.png" from 1.5, else the plain file, falling back
// to the smaller variants when one is missing, and only then to the larger ones (the
// browser build loads the images of one scale, which a rotation may no longer want). The
// logical size is the file's pixel size divided by its variant's factor, read from a PNG's
// header: the pixels are decoded only when the image is first drawn, so nodes that are built
// but never shown (rows out of view, hidden tables) cost no decoding. A missing image is
// logged once by name.
class ImageCache {
 public:
  explicit ImageCache(const Files& files);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  void set_scale(float pixels_per_unit);
  float scale() const { return scale_; }

  Vec2 logical_size(std::string_view name);  // {0,0} when missing
  struct PixelSize {
    int w = 0, h = 0;
  };
  // The picture's own pixels (its variant's file), from its PNG header: {0,0} when missing.
  PixelSize pixel_size(std::string_view name);
  bool exists(std::string_view name);
  // Null when missing (the painter draws the placeholder).
  SDL_Texture* texture(SDL_Renderer* renderer, std::string_view name);
  struct Picture {
    SDL_Texture* texture = nullptr;  // null when missing
    bool opaque = false;  // every pixel opaque: a copy at full opacity needs no blending
    bool dimmed = false;  // the opacity asked for is in its pixels: copy it without a modulation
  };
  // The picture for a copy of w x h pixels at opacity `alpha` (0-255): its decoded texture when
  // that is its size, else a copy scaled once to that size and kept while it is drawn at it
  // (its pixels count in the budget), so no frame scales a picture. An opacity below 255 asked
  // for twice running, in one frame or the next (a dimmed ball, not a fade, whose opacity moves
  // at every frame), gets a copy of its own with the opacity in its pixels, so its blits are not
  // modulated. The decoded texture (scaled by the copy) for a size of 0, and where the renderer
  // cannot draw into a texture.
  // Decodes a picture ahead of its first use, when it fits the budget. Not needed when it has
  // its pixels already (decoded, or a copy of it at the size it is drawn at) or is missing.
  enum class Ahead { decoded, no_room, not_needed };
  Ahead decode_ahead(SDL_Renderer* renderer, std::string_view name);
  Picture picture(SDL_Renderer* renderer, std::string_view name, int w, int h, int alpha = 255);
  size_t scaled_copies_made() const { return scaled_made_; }
  size_t decodes() const { return decodes_; }  // files decoded so far
  // Columns of a picture, each of its whole height stretched to dst_w x h.
  struct Span {
    int src_x = 0, src_w = 0, dst_w = 0;
  };
  // The spans of `name` set side by side, stretched once into a copy of their total width
  // and kept as the scaled copies are (a picture widened beside the ends it keeps), so a frame
  // copies it 1:1. Null where it cannot be made: the caller stretches the spans.
  SDL_Texture* strip(SDL_Renderer* renderer, std::string_view name, const std::vector<Span>& spans,
                     int h);
  // The columns of a picture opaque in every row, x to x + w of its own pixels, as a copy
  // without an alpha channel: at an opacity below full (a pulse) the renderer blends that
  // several times faster than a picture with one. Null unless they are most of its width.
  struct Band {
    SDL_Texture* texture = nullptr;
    int x = 0, w = 0;
  };
  Band opaque_band(SDL_Renderer* renderer, std::string_view name);
  // The name of every PNG under the resource directory, its scale variants folded into one
  // ("images/red.png" for red.png, red@2x.png and red@4x.png), sorted.
  std::vector<std::string> resource_images() const;
  void clear();

  // Once a frame is painted: textures not drawn for a while go, least recently drawn first,
  // while their pixels are over the budget (their files are decoded again when next drawn).
  void end_frame();
  // A frame shown without painting (a fade step blended from what was kept): it counts as one
  // between the frames that paint.
  void frame_without_painting();
  size_t texture_bytes() const { return texture_bytes_; }
  // Whether decoding ahead would only push others out.
  bool full() const { return texture_bytes_ >= kBudgetBytes; }
  // Pixels of decoded images kept past a frame. Every picture of the app at 2x comes to about
  // twice this; the busiest screen draws about two thirds of it in one frame.
  static constexpr size_t kBudgetBytes = 2u << 20;

  static int variant_factor(float pixels_per_unit);  // 1, 2 or 4
  // The factors in the order they are looked for: the scale's, the smaller ones, the larger.
  static std::array<int, 3> variant_order(float pixels_per_unit);
  static std::string variant_name(std::string_view name, int factor);  // "a/b@2x.png"

 private:
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0, alpha = 255;
    size_t bytes = 0;
    uint64_t last_used = 0;
    // Made by picture(), strip() or opaque_band().
    enum class Kind { whole, strip, band } kind = Kind::whole;
  };
  struct Entry {
    std::string path;                // the variant's file, decoded at first use
    SDL_Surface* surface = nullptr;  // kept until a texture is made from it
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    size_t bytes = 0;  // of the texture's pixels
    uint64_t last_used = 0;  // the frame it was last drawn in
    int factor = 1;
    int pixel_w = 0, pixel_h = 0;  // of the decoded texture
    Vec2 size;
    bool missing = false;
    bool opaque = false;
    int band_x = 0, band_w = 0;  // the columns opaque in every row
    std::vector<Scaled> scaled;  // copies at the other sizes and opacities it is drawn at
    int asked_w = 0, asked_h = 0, asked_alpha = 255;  // the last dimmed copy asked for
    uint64_t asked_frame = 0;                          // and the frame it was asked in
    uint64_t native_frame = 0;  // 1 + the frame the texture itself was last drawn in
    bool drop_after_frame = false;  // a copy was made from it in this frame
  };
  Entry& load(std::string_view name);
  SDL_Texture* decoded(SDL_Renderer* renderer, std::string_view name, Entry& e);
  Picture native(SDL_Renderer* renderer, std::string_view name, Entry& e);  // drawn as it is
  // A copy of w x h: the whole picture stretched, or the spans given side by side.
  SDL_Texture* scaled(SDL_Renderer* renderer, Entry& e, int w, int h, int alpha,
                      const std::vector<Span>* spans = nullptr,
                      Scaled::Kind kind = Scaled::Kind::whole);
  void drop_texture(Entry& e);
  void drop_scaled(Entry& e, size_t i);

  const Files& files_;
  float scale_ = 1;
  uint64_t frame_ = 0;
  size_t texture_bytes_ = 0;
  size_t scaled_made_ = 0;
  size_t decodes_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string, std::less<>> logged_missing_;
};

}  // namespace lumora::platform
