// Vents and their arrows on the real templates: one arrow per connected vent, 0.7 from the centre
// and pointing at its target; pressing an arrow carries the human on; opening and closing.
#include <cmath>

#include "characters/FinishJumpingVent.h"
#include "characters_fixture.h"
#include "match/Arrow.h"
#include "match/Vent.h"

namespace {

// Places vents from the "Vent" template, links them by hand through connectedVents and follows
// what their arrows do to the scene and to the human. MakeVent supplies the vents, and Press turns
// a world point into pointer input, so an arrow is pressed where it stands on the screen. The
// arrow tests run frames between steps, because input, animation and the removal of old arrows
// take effect only as frames pass. The last test needs no vent: it calls the jump relay directly.
class CharactersVentTest : public CharactersTest {
protected:
    Vent* MakeVent(const char* name, Vec3 at) {
        GameObject* o = engine->Instantiate("Vent", at);
        o->name = name;
        return o->GetComponent<Vent>();
    }
    // A press and release on a world point, through the camera at the origin (100 pixels a unit).
    void Press(Vec3 world) {
        // Down and up are both queued before the single frame below, so one call is a whole tap.
        for (RawInputKind kind : {RawInputKind::PointerDown, RawInputKind::PointerUp}) {
            RawInputEvent e;
            e.kind = kind;
            // The origin lies at pixel (960, 540), and pixel y grows downward, hence the minus.
            // World (3, 0.7) becomes (1260, 470).
            e.position = {960 + world.x * 100, 540 - world.y * 100};
            InputQueue::Push(e);
        }
        Frames(1);
    }
};

}  // namespace

TEST_F(CharactersVentTest, ShowsOneArrowPerConnectedVentPointingAtIt) {
    Vent* hub = MakeVent("Hub", {1, 1, 0});
    Vent* east = MakeVent("East", {4, 1, 0});
    Vent* north = MakeVent("North", {1, 3, 0});
    Vent* southWest = MakeVent("SouthWest", {-2, -3, 0});
    hub->connectedVents = {east, north, southWest};
    Frames(1);
    EXPECT_EQ(hub->anim.Get(), hub->GetComponent<Animator>());

    hub->ShowVentDirections();
    ASSERT_EQ(hub->arrows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Vent* target = hub->connectedVents[i].Get();
        SCOPED_TRACE(target->Object()->name);
        GameObject* arrowObject = hub->arrows[i].Get();
        Vec3 d = target->Object()->Position() - hub->Object()->Position();
        Vec3 at = arrowObject->Position();
        EXPECT_NEAR(Vec3::Distance(at, hub->Object()->Position()), 0.7f, 1e-5f);
        // Dividing by the distance just checked leaves a unit vector. For SouthWest d is (-3, -4),
        // of length 5, so along must be (-0.6, -0.8).
        Vec3 along = (at - hub->Object()->Position()) / 0.7f;
        EXPECT_NEAR(along.x, d.Normalized().x, 1e-5f);
        EXPECT_NEAR(along.y, d.Normalized().y, 1e-5f);
        float degrees = arrowObject->Rotation() * 3.14159265f / 180;
        // Cosine and sine are compared instead of the angle, since -90 and 270 degrees are the
        // same heading.
        EXPECT_NEAR(std::cos(degrees), d.Normalized().x, 1e-4f);  // its x axis points along d
        EXPECT_NEAR(std::sin(degrees), d.Normalized().y, 1e-4f);
        Arrow* arrow = arrowObject->GetComponent<Arrow>();
        EXPECT_EQ(arrow->fromVent.Get(), hub);
        EXPECT_EQ(arrow->toVent.Get(), target);
    }
    hub->RemoveDirections();
    EXPECT_TRUE(hub->arrows.empty());
    // The list empties at once, but the arrow objects are looked for only after a frame has ended.
    Frames(1);
    EXPECT_TRUE(engine->FindObjectsOfType<Arrow>().empty());
}

TEST_F(CharactersVentTest, PressingArrowsCarriesTheHumanOnAndTheArrowsStayWithIt) {
    Vent* a = MakeVent("A", {0, 0, 0});
    Vent* b = MakeVent("B", {3, 0, 0});
    Vent* c = MakeVent("C", {3, 3, 0});
    a->connectedVents = {b};
    b->connectedVents = {a, c};
    c->connectedVents = {b};
    Player* human = SpawnPlayer();
    Frames(2);
    // The human is put in the vent before it opens, as the arrows carry whoever is inside.
    // ShowVentDirections is not called here: the arrows pressed below are there after OpenIn.
    human->vent = a;
    a->OpenIn();
    Frames(1);
    EXPECT_EQ(a->anim->CurrentStateName(), "OpenIn");

    Press(a->Object()->Position() + Vec3{0.7f, 0, 0});  // the arrow towards B
    EXPECT_EQ(human->vent.Get(), b);
    EXPECT_EQ(human->Object()->Position(), b->Object()->Position());
    EXPECT_TRUE(a->arrows.empty());
    // B leads to both A and C, so arriving there shows two arrows, one of them the way back.
    ASSERT_EQ(b->arrows.size(), 2u);
    EXPECT_EQ(b->anim->CurrentStateName(), "Closed");  // travelling plays nothing

    Press(b->Object()->Position() + Vec3{0, 0.7f, 0});  // on to C
    EXPECT_EQ(human->vent.Get(), c);
    EXPECT_EQ(human->Object()->Position(), c->Object()->Position());
    EXPECT_TRUE(b->arrows.empty());
    EXPECT_EQ(c->arrows.size(), 1u);
    Frames(1);
    // The extra frame lets the arrows of A and B go. The one left is C's arrow back to B.
    EXPECT_EQ(engine->FindObjectsOfType<Arrow>().size(), 1u);

    c->OpenOut();
    EXPECT_TRUE(c->arrows.empty());
    Frames(1);
    EXPECT_EQ(c->anim->CurrentStateName(), "OpenOut");
    EXPECT_TRUE(engine->FindObjectsOfType<Arrow>().empty());
    // A second is enough for the opening to play out and the animator to return to Closed by
    // itself.
    Seconds(1);
    EXPECT_EQ(c->anim->CurrentStateName(), "Closed");
}

TEST_F(CharactersVentTest, JumpRelaysCallTheirCallbacksOnlyWhenSet) {
    auto* relay = engine->CreateObject("Relay")->AddComponent<FinishJumpingVent>();
    relay->OnFinishJumpingIn();  // nothing set: nothing happens
    relay->OnFinishJumpingOut();
    int in = 0, out = 0;
    relay->onFinishedIn = [&] { ++in; };
    relay->onFinishedOut = [&] { ++out; };
    relay->OnFinishJumpingIn();
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 0);
    relay->OnFinishJumpingOut();
    EXPECT_EQ(out, 1);
}
