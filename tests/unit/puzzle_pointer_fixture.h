// A real engine for the puzzle's pointer components: the input layer, collider picking and the
// interface installed, a 640 x 1024 portrait screen and a main camera at the origin with an
// orthographic size of 8, so one world unit is 64 reference pixels (exact in binary) and the world
// origin is the screen point (320, 512). The puzzle's input gate reads the fixture's flag.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/components/PuzzleInput.h"
#include "puzzle_host_fixture.h"

class PuzzlePointerTest : public EngineTest {
protected:
    static constexpr float PIXELS_PER_UNIT = 64;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetReferenceResolution(640, 1024);
        Screen::SetWindowSize(640, 1024);
        InputQueue::Take();
        Input::Install(*engine);
        Picking::Install(*engine);
        UiSystem::Install(*engine);
        cameraObject = engine->CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->localPosition = {0, 0, -10};
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 8;
        OpenGateHost(*engine, [this] { return interactable; });
    }
    void TearDown() override {
        ForgetGateHost();
        UiSystem::Uninstall(*engine);
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        EngineTest::TearDown();
    }

    // An object with a box collider of `size` centred on it.
    GameObject* Piece(const std::string& name, Vec3 at, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->localPosition = at;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    // Screen pixels of a world point, as the main camera shows it.
    Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreen(Vec3(world)); }

    static void PointerAtScreen(RawInputKind kind, Vec2 screen, int finger = -1) {
        RawInputEvent e;
        e.kind = kind;
        e.position = screen;
        e.finger = finger;
        InputQueue::Push(e);
    }
    void Pointer(RawInputKind kind, Vec2 world, int finger = -1) {
        PointerAtScreen(kind, ScreenOf(world), finger);
    }
    void Down(Vec2 world, int finger = -1) { Pointer(RawInputKind::PointerDown, world, finger); }
    void Move(Vec2 world, int finger = -1) { Pointer(RawInputKind::PointerMove, world, finger); }
    void Up(Vec2 world, int finger = -1) { Pointer(RawInputKind::PointerUp, world, finger); }

    // How many times an event has been raised since this call.
    static std::shared_ptr<int> Count(Event<>& event) {
        auto count = std::make_shared<int>(0);
        event.AddListener([count] { ++*count; });
        return count;
    }

    bool interactable = true;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

// Stands in for a feedback component (RightAnswer, WrongAnswer) on a piece and counts its `Show`
// calls. It is registered under the feedback's own name while the game has no such component, and
// as a kind of the game's component once it has one, so a piece finds it either way.
class FeedbackProbe : public Component {
public:
    int shown = 0;
    void Show() { ++shown; }
};

class RightAnswerProbe : public FeedbackProbe {};
class WrongAnswerProbe : public FeedbackProbe {};

template <class Probe>
void RegisterFeedbackProbe(const char* feedbackName) {
    if (Registry::Find(typeid(Probe))) return;
    const TypeInfo* game = Registry::Find(feedbackName);
    std::string name = game ? std::string(feedbackName) + "Probe" : feedbackName;
    TypeInfo& info = Registry::Add(name, typeid(Probe), TypeKind::Component);
    info.baseType = game ? game->type : std::type_index(typeid(Component));
    TypeBuilder<Probe>(info).Method("Show", static_cast<void (Probe::*)()>(&Probe::Show));
}
