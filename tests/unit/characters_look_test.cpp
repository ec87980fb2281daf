// What a character looks like and how it is drawn: colour and name, hats and their offsets, the
// animator-state tests, the interface preview, the draw-order sort and the camera follow.
#include "characters/PlayerPreview.h"
#include "characters/UpdateSortingLayer.h"
#include "characters_fixture.h"
#include "match/FollowPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace {

// Adds nothing to the shared fixture: it only gives these tests a suite name of their own. SetUp
// builds a new engine and a new SharedData for each test, so one test may alter the tables without
// touching the next.
class CharactersLookTest : public CharactersTest {};

// The face is looked up under the sprite transform, not under the character's root, and the result
// is used unchecked, so the template must have a "Face" child there with a SpriteRenderer.
SpriteRenderer* FaceOf(CPlayer* p) {
    return p->spriteTr->FindChild("Face")->GetComponent<SpriteRenderer>();
}

}  // namespace

TEST_F(CharactersLookTest, TheSharedTablesHoldTheTwelveColoursAndANoHatEntryFirst) {
    EXPECT_EQ(SharedData::instance.Get(), sharedData);
    // An ASSERT, because the loop below uses this size to index Material::All() as well.
    ASSERT_EQ(sharedData->materials.size(), 12u);
    for (size_t i = 0; i < sharedData->materials.size(); ++i) {
        ASSERT_NE(sharedData->materials[i], nullptr);
        EXPECT_EQ(sharedData->materials[i], Material::All()[i]);  // the content's colours, in order
    }
    // Other tests in this file use hat index 12, so thirteen entries is the least they can work
    // with.
    ASSERT_GE(sharedData->hats.size(), 13u);
    EXPECT_EQ(sharedData->hats[0].sprite, nullptr);
    for (size_t i = 1; i < sharedData->hats.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(sharedData->hats[i].sprite, nullptr);
    }
    EXPECT_TRUE(Log::Problems().empty()) << Log::Problems().front().message;
}

TEST_F(CharactersLookTest, SetColorTintsTheBodyAndNamesTheCharacterAfterItsColour) {
    Player* human = SpawnPlayer();
    Player_AI* crew = SpawnAI({2, 0, 0});
    // Two colours in turn, so the second pass also shows that a new colour replaces the tint and
    // name left by the first.
    for (int index : {3, 9}) {
        crew->SetColor(index);
        EXPECT_EQ(crew->colorIndex, index);
        EXPECT_EQ(crew->material, sharedData->materials[index]);
        EXPECT_EQ(crew->sRenderer->material, sharedData->materials[index]);
        EXPECT_EQ(crew->Username(), sharedData->materials[index]->name);
        EXPECT_EQ(crew->usernameText->text, sharedData->materials[index]->name);
    }
    EXPECT_EQ(FaceOf(crew)->material, nullptr);  // the face plate keeps its own colours

    // The match names the human after its colour is set; nothing renames it afterwards.
    human->SetHat(2);
    // The order matters: SetColor also writes the material's name into the username, so calling it
    // after SetUsername would replace "You" with "Blue".
    human->SetColor(1);
    human->SetUsername("You");
    Frames(5);
    EXPECT_EQ(human->Username(), "You");
    EXPECT_EQ(human->usernameText->text, "You");
    EXPECT_EQ(human->sRenderer->material->name, "Blue");
}

TEST_F(CharactersLookTest, SetHatShowsTheEntryAtAThirdOfAHundredthOfItsOffset) {
    Player_AI* crew = SpawnAI();
    // Gives the no-hat entry an offset that can be told from zero: the last case must move the
    // anchor to (0.1, 0.2) although there is no sprite to show.
    sharedData->hats[0].localPosition = {30, 60};
    // The offset goes to the parent of the hat's object, so that is the transform to check.
    GameObject* anchor = crew->hat->Object()->Parent();
    struct Case {
        int index;
        bool enabled;
    };
    // Entry 0 comes last, so the renderer is already enabled and has to be switched off, not
    // merely left off.
    for (Case c : {Case{2, true}, Case{12, true}, Case{0, false}}) {
        SCOPED_TRACE(c.index);
        const Hat& entry = sharedData->hats[c.index];
        crew->SetHat(c.index);
        EXPECT_EQ(crew->hatIndex, c.index);
        EXPECT_EQ(crew->hat->Enabled(), c.enabled);
        EXPECT_EQ(crew->hat->sprite, entry.sprite);
        EXPECT_EQ(crew->isFrontHat, entry.isFront);
        EXPECT_NEAR(anchor->localPosition.x, entry.localPosition.x / 300, 1e-6f);
        EXPECT_NEAR(anchor->localPosition.y, entry.localPosition.y / 300, 1e-6f);
        EXPECT_EQ(anchor->localPosition.z, 0);
    }
    EXPECT_FALSE(sharedData->hats[12].isFront);  // the ears are worn behind
}

TEST_F(CharactersLookTest, AnimatorStateTestsFollowTheCharacterAnimation) {
    Player_AI* crew = SpawnAI();
    Frames(1);
    EXPECT_TRUE(crew->IsIdle());
    crew->NeedIdle();
    EXPECT_FALSE(crew->needIdle);  // only a walking character needs to turn idle
    crew->SetTrigger("walk");
    // The trigger needs a frame before the animator changes state, whereas Play below takes effect
    // at once and is tested without one.
    Frames(1);
    EXPECT_TRUE(crew->IsWalking());
    EXPECT_FALSE(crew->IsIdle());
    crew->NeedIdle();
    EXPECT_TRUE(crew->needIdle);
    for (const char* state : {"JumpIn", "JumpOut"}) {
        crew->anim->Play(state);
        EXPECT_TRUE(crew->IsJumping()) << state;
        EXPECT_FALSE(crew->IsWalking());
    }
    crew->anim->Play("Inside");
    EXPECT_FALSE(crew->IsJumping());
    EXPECT_TRUE(Log::Problems().empty()) << Log::Problems().front().message;
}

TEST_F(CharactersLookTest, ThePreviewShowsTheColourAndPutsTheHatInFrontOrBehind) {
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    PlayerPreview* preview = engine->Instantiate("PlayerPreview", canvas)->GetComponent<PlayerPreview>();
    preview->sharedData = sharedData;
    Frames(1);
    preview->SetColor(5);
    EXPECT_EQ(preview->playerMainImage->material, sharedData->materials[5]);

    preview->SetHat(0);
    EXPECT_FALSE(preview->hatFront->Enabled());
    EXPECT_FALSE(preview->hatBack->Enabled());

    preview->SetHat(1);
    const Hat& topHat = sharedData->hats[1];
    ASSERT_TRUE(topHat.isFront);
    EXPECT_TRUE(preview->hatFront->Enabled());
    EXPECT_EQ(preview->hatFront->sprite, topHat.sprite);
    // The preview uses the table's offset at full size, while the character in the world divides
    // it by 300.
    EXPECT_EQ(preview->hatFront->Object()->localPosition,
              (Vec3{topHat.localPosition.x, topHat.localPosition.y, 0}));
    Frames(1);
    EXPECT_NEAR(preview->hatFront->GetRectTransform()->Size().x, topHat.sprite->nativeSize.x * 100, 0.01f);
    EXPECT_FALSE(preview->hatBack->Enabled());

    preview->SetHat(12);  // worn behind: the front image is left as it was
    EXPECT_TRUE(preview->hatBack->Enabled());
    EXPECT_EQ(preview->hatBack->sprite, sharedData->hats[12].sprite);
    EXPECT_TRUE(preview->hatFront->Enabled());
    EXPECT_EQ(preview->hatFront->sprite, topHat.sprite);
}

TEST_F(CharactersLookTest, DrawOrderSortsByDepthStablyWithSettledBodiesAFifthLower) {
    auto* sorter = engine->CreateObject("Sorter")->AddComponent<UpdateSortingLayer>();
    // The heights 1, 2 and 0 differ from the spawn order, so the expected order b, a, c can only
    // come from sorting: greater y first, and so drawn furthest back.
    Player_AI* a = SpawnAI({0, 1, 0});
    Player_AI* b = SpawnAI({1, 2, 0});
    Player_AI* c = SpawnAI({2, 0, 0});
    a->SetHat(1);   // in front
    b->SetHat(12);  // behind
    c->SetHat(0);   // no hat: entry 0 counts as in front
    Frames(1);

    // One character: nothing changes.
    a->sRenderer->sortingOrder = 77;
    sorter->players = {a};
    sorter->Sort();
    EXPECT_EQ(a->sRenderer->sortingOrder, 77);

    sorter->players = {a, b, c};
    Frames(1);  // the frame hook sorts
    ASSERT_EQ(sorter->players.size(), 3u);
    EXPECT_EQ(sorter->players[0].Get(), b);
    EXPECT_EQ(sorter->players[1].Get(), a);
    EXPECT_EQ(sorter->players[2].Get(), c);
    struct Expect {
        CPlayer* who;
        int body, hat, label;
    };
    // Position i in the list owns the orders around 5i: body 5i, hat 5i + 1 in front or 5i - 1
    // behind, label 5i + 2. For a, at position 1, that gives 5, 6 and 7. The stride of five leaves
    // room for a hat worn behind: at position 1 it would get 4, still above the previous label's
    // 2.
    for (Expect e : {Expect{b, 0, -1, 2}, Expect{a, 5, 6, 7}, Expect{c, 10, 11, 12}}) {
        SCOPED_TRACE(e.who->Object()->Path());
        EXPECT_EQ(e.who->sRenderer->sortingOrder, e.body);
        EXPECT_EQ(FaceOf(e.who)->sortingOrder, e.body);  // drawn over the body by scene order
        EXPECT_EQ(e.who->hat->sortingOrder, e.hat);
        EXPECT_EQ(e.who->usernameText->sortingOrder, e.label);
    }

    // Equal depths keep the order they had.
    c->Object()->SetPosition({2, 2, 0});
    sorter->Sort();
    EXPECT_EQ(sorter->players[0].Get(), b);
    EXPECT_EQ(sorter->players[1].Get(), c);
    EXPECT_EQ(sorter->players[2].Get(), a);
    // Same depths, opposite starting order: the incoming list breaks the tie, and Sort rearranges
    // that list in place.
    sorter->players = {c, b, a};
    sorter->Sort();
    EXPECT_EQ(sorter->players[0].Get(), c);
    EXPECT_EQ(sorter->players[1].Get(), b);

    // A body sorts by its own depth for 1.7 s, then as if it lay 0.2 lower.
    a->Object()->SetPosition({0, 0, 0});
    // The 0.1 between them is less than the 0.2 drop, so the drop reverses the order: c sorts at
    // 0.1, ahead of a at 0, until it settles and counts as -0.1.
    c->Object()->SetPosition({2, 0.1f, 0});
    c->isDead = true;
    struct Body {
        float deadFor;
        CPlayer* first;
    };
    for (Body k : {Body{1.5f, c}, Body{1.8f, a}}) {
        SCOPED_TRACE(k.deadFor);
        // Backdating the death avoids running frames, whose hook would sort the list as well.
        c->deadTime = Time::Seconds() - k.deadFor;
        // Both cases start from a, c, so the first passes only if the sort really moves the body
        // forward.
        sorter->players = {a, c};
        sorter->Sort();
        EXPECT_EQ(sorter->players[0].Get(), k.first);
    }
}

TEST_F(CharactersLookTest, TheCameraClosesAnEighthOfTheGapEachStepAndNeverOvershoots) {
    GameObject* camera = Camera::Main()->Object();
    camera->SetPosition({0, 0, -10});
    auto* follow = camera->AddComponent<FollowPlayer>();
    Frames(1);  // its first frame, with no preset target
    GameObject* target = engine->CreateObject("Target");
    target->SetPosition({4, 2, 0});
    follow->SetTarget(target);
    // No frame has run since SetTarget, so the call itself moves the camera onto the target. The
    // offset holds only the depth of -10, not the sideways distance the camera had before.
    EXPECT_EQ(camera->Position(), (Vec3{4, 2, -10}));
    EXPECT_EQ(follow->Offset(), (Vec3{0, 0, -10}));

    target->SetPosition({6, 0, 0});
    // Gaps are target minus camera: 6 - 4 = 2 and 0 - 2 = -2.
    float gapX = 2, gapY = -2;
    for (int i = 0; i < 40; ++i) {
        // Counted in physics steps, not frames, because the two do not run at the same rate.
        Steps(1);
        // Closing an eighth leaves 0.875 of the gap: 2, 1.75, 1.53125 and so on, down to about
        // 0.01 after 40 steps.
        gapX *= 0.875f;
        gapY *= 0.875f;
        Vec3 at = camera->Position();
        ASSERT_NEAR(6 - at.x, gapX, 1e-4f) << "step " << i;
        ASSERT_NEAR(0 - at.y, gapY, 1e-4f) << "step " << i;
        // The camera nears x = 6 from below and y = 0 from above, so crossing either bound would
        // be an overshoot.
        ASSERT_LE(at.x, 6.0f);
        ASSERT_GE(at.y, 0.0f);
        ASSERT_EQ(at.z, -10);
    }
}
