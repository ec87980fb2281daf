// Tiles pictures into one: a contact sheet of screenshots, so a set of screens can be looked at
// side by side. Each picture is scaled to one cell, keeping its shape, in reading order.
//   contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/headless/PngFile.h"

namespace {

constexpr int GAP = 12;  // pixels between cells and around the sheet
constexpr Uint32 BACKGROUND = 0xFF3B2F2F;

int Usage() {
    std::cerr << "usage: contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return Usage();
    const std::string out = argv[1];
    const int columns = std::atoi(argv[2]);
    const int cellWidth = std::atoi(argv[3]);
    if (columns < 1 || columns > 64 || cellWidth < 16 || cellWidth > 4096) return Usage();

    std::vector<SDL_Surface*> pictures;
    int tallest = 0;  // the cell height follows the tallest picture at the cell width
    for (int i = 4; i < argc; ++i) {
        SDL_Surface* picture = IMG_Load(argv[i]);
        if (!picture) {
            std::cerr << "contact_sheet: cannot read " << argv[i] << ": " << IMG_GetError() << "\n";
            for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
            return 1;
        }
        tallest = std::max(tallest, picture->h * cellWidth / std::max(1, picture->w));
        pictures.push_back(picture);
    }
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int width = GAP + columns * (cellWidth + GAP);
    const int height = GAP + rows * (tallest + GAP);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::cerr << "contact_sheet: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_FillRect(sheet, nullptr, BACKGROUND);
    for (size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(pictures[i], SDL_PIXELFORMAT_ARGB8888, 0);
        int h = picture->h * cellWidth / std::max(1, picture->w);
        SDL_Rect cell{GAP + static_cast<int>(i % columns) * (cellWidth + GAP),
                      GAP + static_cast<int>(i / columns) * (tallest + GAP), cellWidth, h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, sheet, &cell);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(pictures[i]);
    }
    std::string error;
    bool written = PngFile::Write(sheet, out, error);
    SDL_FreeSurface(sheet);
    if (!written) {
        std::cerr << "contact_sheet: " << error << "\n";
        return 1;
    }
    std::cout << "contact_sheet: " << out << ", " << pictures.size() << " pictures\n";
    return 0;
}
