// A real engine (see EngineFixture.h) with a real SDL software renderer drawing into a surface, no
// window: what the renderers draw is read back pixel by pixel.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

inline Rgba ToRgba(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

class RenderTest : public EngineTest {
protected:
    static constexpr int WIDTH = 960,
                         HEIGHT = 540;  // half the reference resolution: 50 output pixels per unit

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(contentDir / "art");
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(WIDTH, HEIGHT);
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        TextureCache::SetRenderer(renderer);
    }
    void TearDown() override {
        TextureCache::Release(renderer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        Log::SetQuiet(false);
        Screen::SetWindowSize(1920, 1080);
        EngineTest::TearDown();
    }

    Rgba Pixel(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel of a world point, with the camera at the origin and the default orthographic size.
    Rgba AtWorld(float x, float y) const {
        return Pixel(static_cast<int>(WIDTH / 2.0f + x * 50), static_cast<int>(HEIGHT / 2.0f - y * 50));
    }
    // Writes the surface as a PNG into the test's temporary directory, to look at; the path.
    std::string SavePng(const std::string& name) const {
        std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        return IMG_SavePNG(surface, path.c_str()) == 0 ? path : "";
    }

    int ProblemsContaining(const std::string& text) const {
        int n = 0;
        for (auto& p : Log::Problems())
            if (p.message.find(text) != std::string::npos) ++n;
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
