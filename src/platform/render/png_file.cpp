#include "platform/render/png_file.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace lumora::platform {
namespace {

// What the decoder hands back across libpng's longjmp: plain data only.
struct Decoded {
  SDL_Surface* surface = nullptr;
  png_bytep* rows = nullptr;
  char message[200] = {};
};

void on_error(png_structp png, png_const_charp message) {
  auto* out = static_cast<Decoded*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool decode(std::FILE* file, Decoded& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &out, on_error, on_warning);
  if (!png) {
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (out.surface) SDL_FreeSurface(out.surface);
    out.surface = nullptr;
    std::free(out.rows);
    out.rows = nullptr;
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const int color_type = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_interlace_handling(png);
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_read_update_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int channels = png_get_channels(png, info);
  if (channels != 3 && channels != 4) png_error(png, "unexpected channel count");
  if (w > (1u << 16) || h > (1u << 16)) png_error(png, "image too large");
  out.surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(w), static_cast<int>(h), channels * 8,
      channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!out.surface) png_error(png, SDL_GetError());
  out.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!out.rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y)
    out.rows[y] = static_cast<png_bytep>(out.surface->pixels) +
                  static_cast<std::size_t>(y) * static_cast<std::size_t>(out.surface->pitch);
  png_read_image(png, out.rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(out.rows);
  out.rows = nullptr;
  return true;
}

}  // namespace

SDL_Surface* load_png(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot be opened";
    return nullptr;
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    std::fclose(file);
    error = "not a PNG file";
    return nullptr;
  }
  std::rewind(file);
  Decoded out;
  const bool ok = decode(file, out);
  std::fclose(file);
  if (!ok) {
    error = out.message;
    return nullptr;
  }
  return out.surface;
}

bool save_png(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "no picture";
    return false;
  }
  const bool alpha = surface->format->Amask != 0;
  SDL_Surface* bytes = SDL_ConvertSurfaceFormat(
      surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  if (!bytes) {
    error = SDL_GetError();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bytes->w);
  image.height = static_cast<png_uint_32>(bytes->h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, bytes->pixels, bytes->pitch,
                                          nullptr) != 0;
  if (!ok) error = image.message;
  png_image_free(&image);
  SDL_FreeSurface(bytes);
  return ok;
}

}  // namespace lumora::platform
