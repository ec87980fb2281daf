// An SVG's size read from its root element, without rasterising: a table of root elements, and the
// rasteriser's own answer for the same pictures, so that a sprite's proportions never depend on which
// of the two gave them.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/render/SvgSize.h"

namespace fs = std::filesystem;

namespace {

// Closes the root as well as filling it, so each table entry needs no more than its opening part.
// The rectangle is 8 by 4 and ends at 9 by 5, sizes that no entry expects, so a size measured from
// the drawing cannot pass for one read from the root.
const char* BODY = R"(<rect x="1" y="1" width="8" height="4" fill="#30A46C"/></svg>)";

// The expected numbers come from the units: 10mm is 10 / 25.4 * 96 = 37.8, rounded up to 38, and
// 72pt and 6pc are both one inch, 96. A side that the root leaves out is taken from the viewBox
// unscaled: width 80 with a 40 by 30 viewBox gives 80 by 30, not 80 by 60.
struct Case {
    const char* root;
    std::optional<SvgSize> size;  // nothing: the reader cannot tell, the rasteriser decides
};

// Sizes at 96 pixels per inch, each side rounded up to whole pixels.
const Case CASES[] = {
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="152">)", SvgSize{360, 152}},
    {R"(<svg width="360px" height='152px' xmlns="http://www.w3.org/2000/svg">)", SvgSize{360, 152}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="0.5in">)", SvgSize{96, 48}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="72pt" height="6pc">)", SvgSize{96, 96}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="2.54cm">)", SvgSize{38, 96}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100.2" height="49.5">)", SvgSize{101, 50}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)", SvgSize{36, 36}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-4,-4, 48,24">)", SvgSize{48, 24}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 20 10">)",
     SvgSize{200, 100}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 64 32">)",
     SvgSize{64, 32}},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" viewBox="0 0 40 30">)", SvgSize{80, 30}},
    {R"(<?xml version="1.0"?><!-- drawn by hand --><!DOCTYPE svg>
        <svg
          xmlns="http://www.w3.org/2000/svg"
          width = "64" height="48">)",
     SvgSize{64, 48}},
    // Missing: nothing to read, the rasteriser measures the drawing.
    {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="50">)", std::nullopt},
    // Malformed or beyond this reader.
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="wide" height="10">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="-20" height="10">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="2em" height="1em">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 36">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 a b">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10 height="10">)", std::nullopt},
    {R"(<svg xmlns="http://www.w3.org/2000/svg" style="width: 10px" width="10" height="10">)", std::nullopt},
    {R"(<svgfoo width="10" height="10">)", std::nullopt},
    {R"(<g width="10" height="10"><svg width="10" height="10">)", std::nullopt},
    {R"(<!-- <svg width="10" height="10"> never closed)", std::nullopt},
};

std::string Picture(const Case& c) {
    return std::string(c.root) + BODY;
}

}  // namespace

TEST(SvgSize, RootElementsGiveTheirSizeOrNothing) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.root);
        std::optional<SvgSize> got = ReadSvgSize(Picture(c));
        // Must be an ASSERT, because the lines below dereference both optionals. It also ends the
        // test at the first entry that disagrees.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (!got) continue;
        EXPECT_EQ(got->width, c.size->width);
        EXPECT_EQ(got->height, c.size->height);
    }
    EXPECT_EQ(ReadSvgSize(""), std::nullopt);
    EXPECT_EQ(ReadSvgSize("this is not a picture"), std::nullopt);
    // Both sides are already readable here, yet without the closing ">" the answer must still be
    // nothing.
    EXPECT_EQ(ReadSvgSize(R"(<svg width="10" height="10")"), std::nullopt);  // cut off inside the tag
}

// Whatever the reader answers, the rasteriser at scale 1 agrees.
TEST(SvgSize, AgreesWithTheRasteriser) {
    // A picture that fails to load comes back as 0 by 0, which no table entry expects, so the
    // failure shows as a mismatch instead of a null dereference.
    auto rasterised = [](const std::string& text) {
        // The stream reads the string's own memory without copying it, so the text has to outlive
        // the load.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = IMG_LoadSVG_RW(rw);
        // The SVG loader leaves the stream open, so closing it falls to the caller.
        SDL_RWclose(rw);
        SvgSize size{s ? s->w : 0, s ? s->h : 0};
        if (s) SDL_FreeSurface(s);
        return size;
    };
    for (const Case& c : CASES) {
        if (!c.size) continue;
        SCOPED_TRACE(c.root);
        EXPECT_EQ(rasterised(Picture(c)), *c.size);
    }
    int pictures = 0;
    // The iterator throws if the folder does not exist, which fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRICKSTERS_SOURCE_CONTENT) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        // An empty or unopened file leaves the text empty, and the ASSERT below then reports it.
        text << in.rdbuf();
        std::optional<SvgSize> read = ReadSvgSize(text.str());
        // Stricter than the table: here an empty answer is a failure, not a case to skip.
        ASSERT_TRUE(read.has_value()) << "our own pictures state their size";
        EXPECT_EQ(*read, rasterised(text.str()));
        ++pictures;
    }
    // Without this, a folder holding no .svg files would pass with nothing compared.
    EXPECT_GT(pictures, 0);
}
