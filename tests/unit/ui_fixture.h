// A real engine with the input layer, collider picking and the interface installed, a 1920 x 1080
// screen and a main camera at the origin showing 10.8 units top to bottom, so a screen canvas's
// local point (x, y) (y up from the centre) is the screen point (960 + x, 540 - y) and the world
// point (x / 100, y / 100).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

// Writes every interface hook it gets as "object hook", and the finger when it is a touch.
class HookRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    bool ReceivesInterfacePointer() const override { return true; }
    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Add("end", d); }

private:
    void Add(const char* hook, const PointerEventData& d) {
        std::string entry = Object()->name + " " + hook;
        if (d.finger >= 0) entry += " #" + std::to_string(d.finger);
        log->push_back(entry);
    }
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        InputQueue::Take();
        Input::Install(*engine);
        Picking::Install(*engine);
        UiSystem::Install(*engine);
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
    }
    void TearDown() override {
        UiSystem::Uninstall(*engine);
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        Screen::SetWindowSize(1920, 1080);
        EngineTest::TearDown();
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = engine->CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // An element with a point anchor at its parent's centre, its centre at `centre`.
    RectTransform* MakeRect(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = engine->CreateObject(name, parent);
        RectTransform* r = o->AddComponent<RectTransform>();
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        return r;
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        return MakeRect(name, parent, centre, size)->Object()->AddComponent<Image>();
    }
    // An image that records its hooks.
    GameObject* MakeReceiver(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = MakeImage(name, parent, centre, size)->Object();
        o->AddComponent<HookRecorder>()->log = &log;
        return o;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        Button* b = MakeImage(name, parent, centre, size)->Object()->AddComponent<Button>();
        Handle<GameObject> h = b->Object();
        b->onClick.AddListener([this, h] {
            if (h) log.push_back(h->name + " onClick");
        });
        return b;
    }

    // Screen point of a screen canvas's local point.
    static Vec2 At(Vec2 local) { return {960 + local.x, 540 - local.y}; }

    static void Pointer(RawInputKind kind, Vec2 local, int finger = -1) {
        RawInputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = At(local);
        InputQueue::Push(e);
    }
    static void Down(Vec2 local, int finger = -1) { Pointer(RawInputKind::PointerDown, local, finger); }
    static void MoveTo(Vec2 local, int finger = -1) { Pointer(RawInputKind::PointerMove, local, finger); }
    static void Up(Vec2 local, int finger = -1) { Pointer(RawInputKind::PointerUp, local, finger); }
    // Runs one frame; the hooks it delivered.
    std::vector<std::string> Frame() {
        log.clear();
        engine->RunFrame();
        return log;
    }
    // A press and release at one point in one frame.
    std::vector<std::string> Tap(Vec2 local, int finger = -1) {
        Down(local, finger);
        Up(local, finger);
        return Frame();
    }

    std::vector<std::string> log;
};
