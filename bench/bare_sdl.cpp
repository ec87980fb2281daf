// The floor the game's start and memory are measured against: the least an SDL program does to
// show something. It opens a window the way the game does (an accelerated renderer with vsync, or
// software when there is none), clears it and presents, then prints "presented" and quits.
//
//   bare_sdl [FRAMES [WxH]]   present FRAMES times (1) in a window of W x H pixels (1280x720)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
int ReadPositive(const char* text, int fallback) {
    int value = std::atoi(text);
    return value > 0 ? value : fallback;
}
}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? ReadPositive(argv[1], 1) : 1;
    int width = 1280, height = 720;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bare_sdl: expected a size like 1280x720, got %s\n", argv[2]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 32, 32, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) {
            std::puts("presented");
            std::fflush(stdout);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
