// The window backend without a window: SDL events made by hand, translated into the game's raw
// input in reference pixels, and the size the window opens at; and, where there is a display, the
// game in a window for a set number of frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/render/Screen.h"

namespace {

class SdlEventsTest : public testing::Test {
protected:
    // Half the reference size: one window pixel is two reference pixels.
    void SetUp() override {
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(960, 540);
    }
    void TearDown() override { Screen::SetWindowSize(1920, 1080); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    SdlEventTranslator translator;
};

TEST_F(SdlEventsTest, MouseIsFingerMinusOneInReferencePixels) {
    auto down = translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, RawInputKind::PointerDown);
    EXPECT_EQ(down->finger, -1);
    EXPECT_EQ(down->position, Vec2(200, 100));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 480;
    move.motion.y = 270;
    move.motion.state = SDL_BUTTON_LMASK;
    auto moved = translator.Translate(move);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, RawInputKind::PointerMove);
    EXPECT_EQ(moved->position, Vec2(960, 540));
    EXPECT_TRUE(moved->down);

    auto up = translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, RawInputKind::PointerUp);
    EXPECT_EQ(up->position, Vec2(20, 40));

    // Only the left button is the pointer; mouse events SDL makes from touches are not ours.
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translator.Translate(synthetic));
}

TEST_F(SdlEventsTest, TouchesGetSmallFingerNumbersAndWindowRelativePositions) {
    auto a = translator.Translate(Finger(SDL_FINGERDOWN, 9000000001, 0.5f, 0.25f));
    auto b = translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->finger, 0);
    EXPECT_EQ(b->finger, 1);
    EXPECT_EQ(a->kind, RawInputKind::PointerDown);
    EXPECT_EQ(a->position, Vec2(960, 270));  // normalised: half the window's width is half the screen

    auto moved = translator.Translate(Finger(SDL_FINGERMOTION, 77, 1, 1));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, RawInputKind::PointerMove);
    EXPECT_EQ(moved->finger, 1);
    EXPECT_EQ(moved->position, Vec2(1920, 1080));

    auto lifted = translator.Translate(Finger(SDL_FINGERUP, 9000000001, 0.5f, 0.5f));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->kind, RawInputKind::PointerUp);
    EXPECT_EQ(lifted->finger, 0);
    // Its number is free again; finger 1 keeps its own.
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 5, 0, 0))->finger, 0);
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERUP, 77, 0, 0))->finger, 1);

    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0, 0);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(translator.Translate(fromMouse));
}

TEST_F(SdlEventsTest, KeysTextWheelAndApplicationState) {
    const std::pair<SDL_Keycode, const char*> names[] = {
        {SDLK_ESCAPE, "Escape"},
        {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},
        {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},
        {SDLK_SPACE, "Space"},
        {SDLK_RETURN, "Return"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_a, "A"},
        {SDLK_e, "E"},
        {SDLK_z, "Z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_KP_7, "7"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_F1, ""},
        {SDLK_LSHIFT, ""},
    };
    for (auto& [key, name] : names) EXPECT_EQ(SdlEventTranslator::KeyName(key), name) << name;

    auto down = translator.Translate(Key(SDL_KEYDOWN, SDLK_r));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, RawInputKind::Key);
    EXPECT_EQ(down->key, "R");
    EXPECT_TRUE(down->down);
    EXPECT_FALSE(translator.Translate(Key(SDL_KEYDOWN, SDLK_r, 1)));  // a held key repeating
    auto up = translator.Translate(Key(SDL_KEYUP, SDLK_r));
    ASSERT_TRUE(up);
    EXPECT_FALSE(up->down);
    EXPECT_FALSE(translator.Translate(Key(SDL_KEYDOWN, SDLK_F5)));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "巴黎", sizeof(text.text.text));
    auto typed = translator.Translate(text);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, RawInputKind::Text);
    EXPECT_EQ(typed->text, "巴黎");

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto scrolled = translator.Translate(wheel);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(scrolled->kind, RawInputKind::Wheel);
    EXPECT_EQ(scrolled->wheel, -1.5f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translator.Translate(focus)->kind, RawInputKind::Pause);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(translator.Translate(focus)->kind, RawInputKind::Resume);
    focus.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(translator.Translate(focus));
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(translator.Translate(app)->kind, RawInputKind::Pause);
    app.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(translator.Translate(app)->kind, RawInputKind::Resume);
}

TEST(SdlWindow, InitialSizeFollowsTheOrientationAndFitsTheDisplay) {
    struct Case {
        ReferenceResolution reference;
        WindowSize requested, display, want;
    };
    const Case cases[] = {
        {{1920, 1080}, {}, {2560, 1440}, {1280, 720}},
        {{1080, 1920}, {}, {2560, 1440}, {540, 960}},
        {{1080, 1920}, {}, {1920, 1000}, {506, 900}},  // portrait on a short display: 90 % of its height
        {{1920, 1080}, {}, {1024, 768}, {922, 518}},   // landscape on a narrow one: 90 % of its width
        {{1920, 1080}, {}, {}, {1280, 720}},           // no display known: as it is
        {{1920, 1080}, {800, 600}, {2560, 1440}, {800, 600}},
        {{1920, 1080}, {4000, 2000}, {2000, 1000}, {1800, 900}},
        {{2400, 1080}, {}, {2560, 1440}, {1280, 576}},
    };
    for (const Case& c : cases) {
        WindowSize got = SdlBackend::InitialWindowSize(c.reference, c.requested, c.display);
        EXPECT_EQ(got, c.want) << c.reference.width << "x" << c.reference.height << " on " << c.display.width
                               << "x" << c.display.height << " gives " << got.width << "x" << got.height;
    }
}

}  // namespace

// The real game in a real window for a set number of frames: it opens, plays and closes by itself.
// It needs a display (a desktop, or Xvfb); without one there is nothing to test.
TEST(SdlWindow, FramesRunsTheWindowForThatManyFramesAndQuits) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) GTEST_SKIP() << "no display to open a window on";
    auto dir = std::filesystem::path(::testing::TempDir()) / ("window-frames-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string log = (dir / "log.txt").string();
    std::filesystem::create_directories(dir);
    // A second and a half of the match, whose map is baked on its first drawn frame.
    // A window that does not stop by itself is ended by the timeout, and fails.
    // Under the sanitizers, the window's system libraries (D-Bus, the GL driver) keep memory to the
    // end that the leak checker would count; the game's own memory is checked by the headless tests.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout 120 " + std::string(TRICKSTERS_BINARY) +
                          " --frames 90 --scene 2 --window 640x360 --data-dir " + (dir / "data").string() +
                          " 2>" + log;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << std::ifstream(log).rdbuf();
    std::filesystem::remove_all(dir);
}
