// A windowed run with a leak of its own: it opens a window and a renderer the way the game
// does, draws a frame, closes everything and forgets one allocation. The leak check must
// still fail it under the suppressions the game runs with (scripts/checks/33-windowed-leaks.sh).
#include <SDL.h>

#include <cstdio>

namespace {

// Kept out of line and named, so the report shows our own frame.
[[gnu::noinline]] int* ForgetOneAllocation() {
  int* forgotten = new int[16];
  forgotten[0] = 1;
  return forgotten;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 3;
  }
  SDL_Window* window = SDL_CreateWindow("leaky", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 200, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer != nullptr) {
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (window != nullptr) {
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
  volatile int* leaked = ForgetOneAllocation();
  leaked = nullptr;
  return 0;
}
