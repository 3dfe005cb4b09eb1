/*
 * Reads PNG files into SDL surfaces and writes surfaces out as PNG files. load_png and save_png
 * own the FILE and turn a failure into an error string, while decode and encode talk to libpng.
 * When libpng fails, the error handler copies its message into a plain struct and jumps back to
 * the setjmp in decode or encode, which frees what was made so far and returns false.
 */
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
  // Kept out of decode's own locals: a local changed after setjmp is indeterminate after the jump,
  // while these can still be freed.
  SDL_Surface* surface = nullptr;
  png_bytep* rows = nullptr;
  char message[200] = {};
};

// Must not return, as libpng expects its error handler to jump. The text is copied first, cut to
// 199 characters, because it may live in a frame the jump abandons.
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
  // Returns 0 at first, and non-zero when on_error jumps here. Every later failure in decode, its
  // own png_error calls included, is cleaned up in this branch; rows may still be null, which free
  // accepts.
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
  // The conversions must all be requested before png_read_update_info, which makes info describe
  // the converted rows. A 4-bit palette picture comes out with 3 channels, or 4 if it has a tRNS
  // chunk.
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
  // A side of 65536 passes, 65537 does not, so the casts to int below cannot overflow.
  if (w > (1u << 16) || h > (1u << 16)) png_error(png, "image too large");
  out.surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(w), static_cast<int>(h), channels * 8,
      channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!out.surface) png_error(png, SDL_GetError());
  out.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!out.rows) png_error(png, "out of memory");
  // Rows are found by pitch, since SDL may pad them: 5 RGB pixels take 15 bytes, but the pitch is
  // 16.
  for (png_uint_32 y = 0; y < h; ++y)
    out.rows[y] = static_cast<png_bytep>(out.surface->pixels) +
                  static_cast<std::size_t>(y) * static_cast<std::size_t>(out.surface->pitch);
  png_read_image(png, out.rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(out.rows);
  out.rows = nullptr;
  return true;
}

// What the encoder hands back across libpng's longjmp.
struct Encoded {
  char message[200] = {};
};

// Differs from on_error in the struct behind the error pointer, so the two handlers cannot be
// swapped.
void on_write_error(png_structp png, png_const_charp message) {
  auto* out = static_cast<Encoded*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", message);
  png_longjmp(png, 1);
}

// `surface` is XRGB8888 or ARGB8888. As in decode: nothing with a destructor in this frame.
bool encode(std::FILE* file, SDL_Surface* surface, Encoded& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, on_write_error, on_warning);
  if (!png) {
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  // Frees only libpng's structs; the file and the surface stay with save_png.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const bool alpha = surface->format->Amask != 0;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // In memory a pixel is B, G, R, then alpha or an unused byte.
  png_set_bgr(png);
  // Rows hold 4 bytes a pixel, the file 3. This has to follow png_write_info, which tells libpng
  // the colour type the filler depends on.
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    png_write_row(png, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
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
  // decode lets libpng read the signature itself, so the 8 bytes just checked must be read again.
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
  // The screen's own formats are written from its rows as they are (libpng drops the filler
  // byte and swaps to RGB), so a screenshot costs no copy of the screen; others are converted.
  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
  // A converted copy belongs to this function and is freed below; the caller's surface never is.
  SDL_Surface* rows = direct ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!rows) {
    error = SDL_GetError();
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Encoded out;
  const bool ok = file && encode(file, rows, out);
  // Closing flushes buffered data, so a full disk may show only here. The message then marks the
  // failure although ok stays true; an earlier message from encode is kept.
  if (file && std::fclose(file) != 0 && ok) std::snprintf(out.message, sizeof out.message, "write failed");
  if (rows != surface) SDL_FreeSurface(rows);
  if (!file) {
    error = "cannot be opened";
    return false;
  }
  // Removes the partial file. Opening with "wb" has already emptied any older file at this path,
  // so a failed save leaves neither.
  if (!ok || out.message[0]) {
    error = out.message[0] ? out.message : "write failed";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace lumora::platform
