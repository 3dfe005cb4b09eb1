// bench_launch's floor: a bare SDL program that reads the same eight files start-up loads,
// draws one empty frame on a software renderer of the app's size (with --window, in a window
// it presents), then writes one byte on the file descriptor given. Nothing but SDL (and the
// C++ runtime) is linked.
//
//   launch_bare_first_frame [--window] DOCUMENTS WIDTH HEIGHT FD FILE...

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  if (window) --argc, ++argv;
  if (argc < 5) return 2;
  const std::filesystem::path documents = argv[1];
  std::size_t bytes = 0;
  for (int i = 5; i < argc; ++i) {
    std::ifstream in(documents / argv[i], std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    bytes += static_cast<std::size_t>(in.gcount());
  }
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  SDL_Renderer* renderer = nullptr;
  if (window) {
    // As the app opens its window on a display without a GPU: halved to fit the desktop,
    // SDL's software renderer on a window surface not backed by OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      while ((w > usable.w || h > usable.h) && w > 160 && h > 160) w /= 2, h /= 2;
    SDL_Window* shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = shown ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  } else {
    SDL_Init(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  }
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  if (window)
    SDL_RenderPresent(renderer);
  else
    SDL_RenderFlush(renderer);
  const char done = 'f';
  if (write(std::atoi(argv[4]), &done, 1) != 1) std::_Exit(3);
  std::_Exit(bytes > 0 ? 0 : 4);
}
