// The puzzle screen's own pictures: each one the screen asks for is there at its drawn size, uses
// only what the rasteriser draws, and the icons are plain ink on a clear ground.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/SvgSize.h"

namespace fs = std::filesystem;

namespace {

// One expected picture: the file name without its extension, which PathOf adds, and the
// whole-pixel size that both the SVG's own attributes and the rasterised result are held to.
struct Picture {
    std::string name;
    int width, height;
};

// The sizes the screen is laid out with, in reference pixels.
std::vector<Picture> Pictures() {
    std::vector<Picture> list;
    for (int i = 0; i < 6; ++i) {
        list.push_back({"level_bg_" + std::to_string(i), 300, 300});
        list.push_back({"level_box_" + std::to_string(i), 200, 200});
    }
    // The icon_ prefix matters beyond the file name: IconsAreInkOnAClearGround picks its pictures
    // by it.
    for (const char* icon : {"menu", "replay", "skip", "tip", "levels", "home", "close", "music", "sound",
                             "games", "video", "star"})
        list.push_back({std::string("icon_") + icon, 120, 120});
    const Picture others[] = {{"level_done", 110, 110},    {"level_question", 110, 110},
                              {"level_lock", 150, 150},    {"hud_button", 140, 140},
                              {"key", 120, 120},           {"key_small", 64, 64},
                              {"dialog_panel", 900, 1000}, {"bravo_banner", 860, 220},
                              {"answer_right", 200, 200},  {"answer_wrong", 200, 200},
                              {"ripple", 200, 200},        {"menu_panel", 760, 1920},
                              {"overlay", 16, 16}};
    list.insert(list.end(), std::begin(others), std::end(others));
    return list;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path PathOf(const std::string& name) {
    return fs::path(TRICKSTERS_SOURCE_CONTENT) / "art" / "puzzle" / (name + ".svg");
}

// The picture rasterised at its own size, as RGBA bytes.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Rows lie back to back with four bytes to a pixel: in a picture 120 wide, (1, 2) starts at
    // byte 4 * (2 * 120 + 1) = 964. There is no range check, so x and y must lie inside the
    // picture.
    const uint8_t* At(int x, int y) const { return &rgba[4 * (size_t(y) * w + x)]; }
};

// A picture that can't be loaded or converted comes back as 0 by 0 with no bytes, so a caller has
// to check the size before it reads a pixel.
Pixels Rasterise(const std::string& text) {
    Pixels p;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSVG_RW(rw);
    // IMG_LoadSVG_RW leaves the stream open, so it is closed here, ahead of the null check, to
    // cover the failing path as well.
    SDL_RWclose(rw);
    if (!raw) return p;
    // RGBA32 fixes the byte order in memory on any platform, so byte 3 of a pixel is its alpha
    // wherever the tests look.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(size_t(p.w) * p.h * 4);
    // A surface row may be padded to a pitch longer than w * 4 bytes, so rows are copied one at a
    // time to leave out the gaps, which At does not expect.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[size_t(y) * p.w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    p.w * 4);
    SDL_FreeSurface(s);
    return p;
}

}  // namespace

TEST(PuzzleArt, EveryPictureIsThereAtItsSizeInPlainShapes) {
    // What the rasteriser leaves out without a word: such a picture would quietly draw wrong.
    const char* const unsupported[] = {"<filter", "<mask",  "<clipPath", "<text", "<image",         "<use",
                                       "<style",  "class=", "style=",    "href=", "<radialGradient"};
    // The leading \s keeps stroke-width="4" from passing for a width, and digits must fill the
    // quotes, so 120px or 120.5 fails.
    const std::regex width(R"re(\swidth="(\d+)")re"), height(R"re(\sheight="(\d+)")re"),
        viewBox(R"re(\sviewBox="0 0 (\d+) (\d+)")re");
    for (const Picture& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(fs::exists(PathOf(picture.name)));
        const std::string text = ReadText(PathOf(picture.name));

        const size_t open = text.find("<svg"), close = text.find('>', open);
        // Must come before substr, which throws when its start is npos. Cutting out the root tag
        // keeps a width on an inner shape from matching.
        ASSERT_NE(open, std::string::npos);
        const std::string root = text.substr(open, close - open);
        // The matches point into root rather than holding copies, so root has to stay a named
        // string while they are read.
        std::smatch w, h, box;
        ASSERT_TRUE(std::regex_search(root, w, width));
        ASSERT_TRUE(std::regex_search(root, h, height));
        ASSERT_TRUE(std::regex_search(root, box, viewBox));
        EXPECT_EQ(std::stoi(w[1]), picture.width);
        EXPECT_EQ(std::stoi(h[1]), picture.height);
        EXPECT_EQ(std::stoi(box[1]), picture.width);
        EXPECT_EQ(std::stoi(box[2]), picture.height);
        EXPECT_EQ(ReadSvgSize(text), (SvgSize{picture.width, picture.height}));

        for (const char* construct : unsupported)
            EXPECT_EQ(text.find(construct), std::string::npos) << construct;

        Pixels pixels = Rasterise(text);
        ASSERT_EQ(pixels.w, picture.width);
        ASSERT_EQ(pixels.h, picture.height);
        size_t drawn = 0;
        for (size_t i = 3; i < pixels.rgba.size(); i += 4) drawn += pixels.rgba[i] > 0;
        // Size / 4 is the pixel count and / 20 a twentieth of it: a 300 by 300 picture has 90000
        // pixels and needs more than 4500 that aren't fully clear.
        EXPECT_GT(drawn, pixels.rgba.size() / 4 / 20) << "draws next to nothing";
    }
}

// The HUD icons go on a light round button: ink (#3B2F2F) and nothing else, the ground clear.
TEST(PuzzleArt, IconsAreInkOnAClearGround) {
    for (const Picture& picture : Pictures()) {
        if (picture.name.rfind("icon_", 0) != 0) continue;
        SCOPED_TRACE(picture.name);
        Pixels pixels = Rasterise(ReadText(PathOf(picture.name)));
        ASSERT_GT(pixels.w, 0);
        int foreign = 0;
        for (int y = 0; y < pixels.h; ++y)
            for (int x = 0; x < pixels.w; ++x) {
                const uint8_t* p = pixels.At(x, y);
                if (p[3] < 128) continue;  // the soft edge of a shape takes its colour from what it lies on
                // Each channel may be off by 6: red 0x3B is 59, so 53 to 65 passes, and green and
                // blue at 47 allow 41 to 53. Counting first gives one failure for a picture
                // instead of one for a pixel.
                foreign +=
                    std::abs(p[0] - 0x3B) > 6 || std::abs(p[1] - 0x2F) > 6 || std::abs(p[2] - 0x2F) > 6;
            }
        EXPECT_EQ(foreign, 0);
        for (auto [x, y] :
             {std::pair{0, 0}, {pixels.w - 1, 0}, {0, pixels.h - 1}, {pixels.w - 1, pixels.h - 1}})
            EXPECT_EQ(pixels.At(x, y)[3], 0) << "corner " << x << "," << y;
    }
}
