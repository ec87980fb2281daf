// Draws the pictures of the promotion list that ships with the game (content/promo/*.png): one
// card per promoted game, a colour ground with a darker foot, the game's emoji and its name.
//
//   promo_pictures OUTPUT_DIR
//
// Run it after changing a card below and commit the pictures; the game never runs it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/TextRender.h"

namespace {

constexpr int W = 640, H = 360, FOOT = 96, EMOJI = 200;

struct Card {
    const char* file;
    const char* title;
    const char* emoji;  // code points, as the pinned set names its files
    Uint32 ground, foot;
};

const Card CARDS[] = {
    {"igloo_hop", "Igloo Hop", "1f427", 0x3E63DD, 0x2E4BB0},
    {"tomato_drop", "Tomato Drop", "1f345", 0x30A46C, 0x23805A},
    {"tricksters_part_2", "Tricksters Part 2", "1f9e9", 0xF5B82E, 0xC98F12},
};

SDL_Color Rgb(Uint32 c) {
    return {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
}

bool Draw(const Card& card, const std::string& out, TTF_Font* font) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Color g = Rgb(card.ground), f = Rgb(card.foot);
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, g.r, g.g, g.b, 255));
    SDL_Rect foot{0, H - FOOT, W, FOOT};
    SDL_FillRect(canvas, &foot, SDL_MapRGBA(canvas->format, f.r, f.g, f.b, 255));

    std::string path = std::string(TRICKSTERS_EMOJI_DIR) + "/" + card.emoji + ".svg";
    std::ifstream in(path, std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), {});
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* emoji = rw ? IMG_LoadSizedSVG_RW(rw, EMOJI, EMOJI) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!emoji) {
        std::fprintf(stderr, "promo_pictures: cannot draw %s\n", path.c_str());
        return false;
    }
    SDL_Rect at{(W - EMOJI) / 2, (H - FOOT - EMOJI) / 2, EMOJI, EMOJI};
    SDL_BlitSurface(emoji, nullptr, canvas, &at);
    SDL_FreeSurface(emoji);

    SDL_Surface* text = TTF_RenderUTF8_Blended(font, card.title, {0xF4, 0xF6, 0xFB, 255});
    if (text) {
        SDL_Rect place{(W - text->w) / 2, H - FOOT + (FOOT - text->h) / 2, text->w, text->h};
        SDL_BlitSurface(text, nullptr, canvas, &place);
        SDL_FreeSurface(text);
    }
    bool ok = IMG_SavePNG(canvas, out.c_str()) == 0;
    SDL_FreeSurface(canvas);
    if (!ok) std::fprintf(stderr, "promo_pictures: cannot write %s\n", out.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: promo_pictures OUTPUT_DIR\n");
        return 2;
    }
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(TextRender::FONT_PATH, 48);
    if (!font) {
        std::fprintf(stderr, "promo_pictures: no font at %s\n", TextRender::FONT_PATH);
        return 1;
    }
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    bool ok = true;
    for (const Card& card : CARDS)
        ok = Draw(card, std::string(argv[1]) + "/" + card.file + ".png", font) && ok;
    TTF_CloseFont(font);
    TTF_Quit();
    return ok ? 0 : 1;
}
