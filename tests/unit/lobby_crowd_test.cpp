// The real lobby scene, headless, with the stored number of characters: every name label reads on
// its own, clear of the other labels and of every character's body and hat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/CPlayer.h"
#include "lobby/LobbyController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/store/Store.h"

namespace {

// Runs one test for each roster size from 5 to 10. SetUp puts the size into an empty store, starts
// the engine on the lobby scene and lets three frames pass. The test then takes the roster from
// LobbyController, turns each character's local bounds into screen boxes and compares the boxes in
// pairs.
constexpr int LOBBY_SCENE = 1;

// A rectangle on the screen, reference pixels.
struct ScreenBox {
    float left, top, right, bottom;
    // The comparisons are strict, so boxes that only touch are clear of each other: spans 0 to 10
    // and 10 to 20 fail on 10 < 10.
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The screen box of a rectangle in an object's own space, through its transform and the camera.
ScreenBox OnScreen(const GameObject& o, Rect local) {
    const Camera* camera = Camera::Main();
    // Starts inside out, so the first corner replaces all four sides.
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are needed because a transform may turn or flip the rectangle. The result
    // encloses a turned shape, so it can be larger than the shape itself.
    for (Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        Vec2 p = camera->WorldToScreen(o.TransformPoint({corner.x, corner.y, 0}));
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

// The casts drop fractions, so edges at 10.2 and 10.7 both print as 10 although they differ.
std::string Describe(const ScreenBox& b) {
    return "[" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.top)) + " .. " +
           std::to_string(int(b.right)) + ", " + std::to_string(int(b.bottom)) + "]";
}

class LobbyCrowdTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Log::Clear();
        // The process id keeps test processes running side by side out of each other's store.
        storeDir = (std::filesystem::path(testing::TempDir()) / ("lobby-crowd-" + std::to_string(getpid())))
                       .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        // Has to be stored before the scene starts, as the test expects a roster of this size.
        Store::SetInt("numPlayers", GetParam());
        engine = std::make_unique<Engine>(Engine::Config{TRICKSTERS_SOURCE_CONTENT, 1});
        backend = std::make_unique<HeadlessBackend>(*engine, HeadlessBackend::Config{});
        ASSERT_TRUE(engine->LoadSceneList());
        ASSERT_TRUE(engine->StartWithScene(LOBBY_SCENE));
        for (int i = 0; i < 3; ++i) engine->RunFrame();
    }
    void TearDown() override {
        // The backend was built on the engine, so it goes first; the store is closed before its
        // directory is deleted.
        backend.reset();
        engine.reset();
        Store::Close();
        std::filesystem::remove_all(storeDir);
    }

    std::string storeDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> backend;
};

}  // namespace

TEST_P(LobbyCrowdTest, NoNameLabelOverlapsAnotherLabelOrABody) {
    LobbyController* lobby = LobbyController::instance.Get();
    ASSERT_NE(lobby, nullptr);
    // Without this check a short roster would pass simply by having fewer pairs to compare.
    ASSERT_EQ(lobby->allPlayers.size(), static_cast<size_t>(GetParam()));
    struct Character {
        std::string name;
        ScreenBox label, body;
    };
    std::vector<Character> crowd;
    for (const Handle<CPlayer>& h : lobby->allPlayers) {
        ASSERT_TRUE(h);
        const CPlayer& c = *h;
        ASSERT_TRUE(c.usernameText && c.sRenderer);
        // The name as it reads: its letters and the dark rim round them.
        Rect text = c.usernameText->LocalBounds();
        float rim = c.usernameText->outline ? c.usernameText->outlineWidth : 0;
        // Grows the box by the rim on every side: with a rim of 2, a text 100 wide at x -50
        // becomes 104 wide at -52.
        text = {text.x - rim, text.y - rim, text.width + 2 * rim, text.height + 2 * rim};
        Character one{c.usernameText->text, OnScreen(*c.usernameText->Object(), text),
                      OnScreen(*c.sRenderer->Object(), c.sRenderer->LocalBounds())};
        if (c.hat && c.hat->sprite) {
            ScreenBox hat = OnScreen(*c.hat->Object(), c.hat->LocalBounds());
            // Body and hat become one enclosing rectangle, so the empty corners beside a narrow
            // hat count as covered too.
            one.body = {std::min(one.body.left, hat.left), std::min(one.body.top, hat.top),
                        std::max(one.body.right, hat.right), std::max(one.body.bottom, hat.bottom)};
        }
        EXPECT_FALSE(one.name.empty());
        crowd.push_back(one);
    }
    for (size_t i = 0; i < crowd.size(); ++i) {
        std::printf("%s label %s body %s\n", crowd[i].name.c_str(), Describe(crowd[i].label).c_str(),
                    Describe(crowd[i].body).c_str());
        // Label against body differs in each direction, so j runs over everyone, while label pairs
        // are checked once, when i < j. Three characters give 6 label-body checks and 3 label
        // pairs. A character's label may overlap its own body.
        for (size_t j = 0; j < crowd.size(); ++j) {
            if (i == j) continue;
            if (i < j) {
                EXPECT_FALSE(crowd[i].label.Overlaps(crowd[j].label))
                    << crowd[i].name << "'s label " << Describe(crowd[i].label) << " and " << crowd[j].name
                    << "'s " << Describe(crowd[j].label);
            }
            EXPECT_FALSE(crowd[i].label.Overlaps(crowd[j].body))
                << crowd[i].name << "'s label " << Describe(crowd[i].label) << " covers " << crowd[j].name
                << " " << Describe(crowd[j].body);
        }
    }
}

// Range leaves out its end, so 11 gives 10 as the last size.
INSTANTIATE_TEST_SUITE_P(FromFiveToTen, LobbyCrowdTest, testing::Range(5, 11));
