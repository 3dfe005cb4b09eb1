// bench_launch's floor: a bare SDL program that reads the same eight files start-up loads,
// draws one empty frame on a software renderer of the app's size, then writes one byte on the
// file descriptor given. Nothing but SDL (and the C++ runtime) is linked.
//
//   launch_bare_first_frame DOCUMENTS WIDTH HEIGHT FD FILE...

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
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
  SDL_Init(0);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, std::atoi(argv[2]), std::atoi(argv[3]),
                                                       32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
  const char done = 'f';
  if (write(std::atoi(argv[4]), &done, 1) != 1) std::_Exit(3);
  std::_Exit(bytes > 0 ? 0 : 4);
}
