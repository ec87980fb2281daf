// The game's own content (templates, animations, art, materials) in a real engine with input,
// picking, the interface, physics and animation installed, a 1920 x 1080 screen and a main camera
// at the origin showing 10.8 units top to bottom: a screen canvas's local point (x, y) is the
// screen point (960 + x, 540 - y).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/AnalogStick.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Picking.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

// Counts the physics steps, so tests can run whole steps.
class CharacterStepCounter : public Component {
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class CharactersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        GameState::customizeOpenning = false;
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        Input::SetDeviceType(DeviceType::Desktop);
        InputQueue::Take();
        engine = std::make_unique<Engine>(Engine::Config{TRICKSTERS_SOURCE_CONTENT, 7});
        Random::Seed(7);
        Input::Install(*engine);
        Picking::Install(*engine);
        UiSystem::Install(*engine);
        PhysicsWorld::Install(*engine);
        animation = std::make_unique<AnimationSystem>(*engine);
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        counter = engine->CreateObject("Steps")->AddComponent<CharacterStepCounter>();
        sharedData = engine->Instantiate("SharedData")->GetComponent<SharedData>();
    }
    void TearDown() override {
        animation.reset();
        PhysicsWorld::Uninstall(*engine);
        UiSystem::Uninstall(*engine);
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        Input::SetDeviceType(DeviceType::Desktop);
        GameState::customizeOpenning = false;
        engine.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        int until = counter->steps + n;
        while (counter->steps < until) engine->RunFrame();
    }
    // Runs frames for about `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    Player* SpawnPlayer(Vec3 at = {}) {
        GameObject* o = engine->Instantiate("Player", at);
        return o ? o->GetComponent<Player>() : nullptr;
    }
    Player_AI* SpawnAI(Vec3 at = {}) {
        GameObject* o = engine->Instantiate("PlayerAI", at);
        return o ? o->GetComponent<Player_AI>() : nullptr;
    }
    // A match controller whose own hooks never run (no intro, no set-up): only its state and the
    // calls the characters make.
    AGameController* MakeController() {
        GameObject* o = engine->CreateObject("Controller");
        o->SetActive(false);
        return o->AddComponent<AGameController>();
    }
    // A joystick on a screen canvas, centred at the canvas point `centre`, the knob at its centre.
    AnalogStick* MakeJoystick(Vec2 centre = {-600, -250}) {
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* stick = engine->CreateObject("Joystick", canvas);
        auto* rect = stick->AddComponent<RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = {240, 240};
        stick->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
        GameObject* knob = engine->CreateObject("Knob", stick);
        auto* knobRect = knob->AddComponent<RectTransform>();
        knobRect->sizeDelta = {110, 110};
        knob->AddComponent<Image>()->raycastTarget = false;
        auto* analog = stick->AddComponent<AnalogStick>();
        analog->background = stick;
        analog->pointer = knob;
        joystickCentre = centre;
        return analog;
    }

    // Screen point of a canvas point.
    static Vec2 ScreenAt(Vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    static void Pointer(RawInputKind kind, Vec2 canvas, int finger = -1) {
        RawInputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = ScreenAt(canvas);
        InputQueue::Push(e);
    }
    // Pointer events at a point relative to the joystick's centre.
    void StickDown(Vec2 offset, int finger = -1) {
        Pointer(RawInputKind::PointerDown, joystickCentre + offset, finger);
    }
    void StickMove(Vec2 offset, int finger = -1) {
        Pointer(RawInputKind::PointerMove, joystickCentre + offset, finger);
    }
    void StickUp(Vec2 offset, int finger = -1) {
        Pointer(RawInputKind::PointerUp, joystickCentre + offset, finger);
    }
    static void Key(const std::string& name, bool down) {
        RawInputEvent e;
        e.kind = RawInputKind::Key;
        e.key = name;
        e.down = down;
        InputQueue::Push(e);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimationSystem> animation;
    CharacterStepCounter* counter = nullptr;
    SharedData* sharedData = nullptr;
    Vec2 joystickCentre;
};
