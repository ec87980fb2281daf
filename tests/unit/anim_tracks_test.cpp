// What animation tracks write on a live object, field type by field type: sprites and flags that
// step, colours and vectors that interpolate, one axis of a colour or of a computed property, a
// field inside a record; and that a track writes its value in every frame, over what code set.
#include <filesystem>

#include "EngineFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

class AnimTracksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(contentDir / "anim");
        animation = std::make_unique<AnimationSystem>(*engine);
    }
    void TearDown() override {
        animation.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<AnimationSystem> animation;
};

// One second long: t is the time into it, 1/60 s a frame.
constexpr const char* LOOKS = R"({
  "states": [ {"name": "Show", "length": 1, "tracks": [
    {"object": "Body", "component": "SpriteRenderer", "field": "sprite",
     "keys": [ {"time": 0, "value": "emoji/1f431"}, {"time": 0.5, "value": "emoji/1f436"} ]},
    {"object": "Body", "component": "SpriteRenderer", "field": "color.a",
     "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 1} ]},
    {"object": "Face", "component": "SpriteRenderer", "field": "color",
     "keys": [ {"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]} ]},
    {"object": "Label", "field": "active",
     "keys": [ {"time": 0, "value": false}, {"time": 0.5, "value": true} ]},
    {"field": "position.x", "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 10} ]},
    {"object": "Panel", "component": "RectTransform", "field": "sizeDelta",
     "keys": [ {"time": 0, "value": [100, 100]}, {"time": 1, "value": [300, 500]} ]},
    {"object": "Panel", "component": "VerticalLayoutGroup", "field": "padding.left",
     "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 20} ]} ]} ]
})";

TEST_F(AnimTracksTest, EachKindOfFieldGetsItsValueForTheTime) {
    WriteFile("anim/looks.json", LOOKS);
    GameObject* hero = engine->CreateObject("Hero");
    hero->localPosition = {0, 2, 0};
    auto* body = engine->CreateObject("Body", hero)->AddComponent<SpriteRenderer>();
    auto* face = engine->CreateObject("Face", hero)->AddComponent<SpriteRenderer>();
    GameObject* label = engine->CreateObject("Label", hero);
    GameObject* panel = engine->CreateObject("Panel", hero);
    auto* rect = panel->AddComponent<RectTransform>();
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    hero->AddComponent<Animator>()->controller = "looks";
    const Sprite* cat = Sprite::Get("emoji/1f431");
    const Sprite* dog = Sprite::Get("emoji/1f436");
    ASSERT_TRUE(cat && dog);

    struct Expect {
        int frames;  // to run before the check
        float t;     // seconds into the state, then
        bool dogShown;
    };
    for (Expect e : {Expect{1, 1.0f / 60, false}, Expect{29, 0.5f, true}, Expect{15, 0.75f, true},
                     Expect{30, 1, true}}) {
        engine->RunFrame();
        for (int i = 1; i < e.frames; ++i) engine->RunFrame();
        SCOPED_TRACE("t = " + std::to_string(e.t));
        EXPECT_EQ(body->sprite, e.dogShown ? dog : cat);
        EXPECT_FLOAT_EQ(body->color.a, e.t);
        EXPECT_FLOAT_EQ(body->color.r, 1);  // one axis written, the others left alone
        EXPECT_FLOAT_EQ(face->color.r, 1 - e.t);
        EXPECT_FLOAT_EQ(face->color.b, e.t);
        EXPECT_FLOAT_EQ(face->color.a, 1);
        EXPECT_EQ(label->ActiveSelf(), e.dogShown);
        EXPECT_FLOAT_EQ(hero->Position().x, 10 * e.t);
        EXPECT_FLOAT_EQ(hero->Position().y, 2);
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100 + 200 * e.t);
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, 100 + 400 * e.t);
        EXPECT_FLOAT_EQ(group->padding.left, 20 * e.t);
    }
    EXPECT_TRUE(Log::Problems().empty());
}

// A state's pose holds against code: what code writes over a track lasts until the next step.
TEST_F(AnimTracksTest, ATrackWritesItsValueEveryFrameOverWhatCodeSet) {
    WriteFile("anim/looks.json", LOOKS);
    GameObject* hero = engine->CreateObject("Hero");
    auto* body = engine->CreateObject("Body", hero)->AddComponent<SpriteRenderer>();
    engine->CreateObject("Face", hero)->AddComponent<SpriteRenderer>();
    GameObject* label = engine->CreateObject("Label", hero);
    GameObject* panel = engine->CreateObject("Panel", hero);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<VerticalLayoutGroup>();
    hero->AddComponent<Animator>()->controller = "looks";
    for (int i = 0; i < 40; ++i) engine->RunFrame();
    const Sprite* dog = Sprite::Get("emoji/1f436");
    ASSERT_EQ(body->sprite, dog);

    body->sprite = Sprite::Get("emoji/1f431");
    label->SetActive(false);
    body->color.a = 0;
    engine->RunFrame();
    EXPECT_EQ(body->sprite, dog);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FLOAT_EQ(body->color.a, 41.0f / 60);
}
