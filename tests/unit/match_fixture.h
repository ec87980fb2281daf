// A real store in a fresh directory, and a small match on it: the controller with its seats, vote
// rows, sorter, camera and tables, and the two characters from templates that carry the parts the
// set-up touches. Shared by the match's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/UpdateSortingLayer.h"
#include "match/AGameController.h"
#include "match/FollowPlayer.h"
#include "match/MatchActions.h"
#include "match/MatchIntro.h"
#include "match/MatchMeeting.h"
#include "match/VoteItem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "roster/APrefs.h"

// ---------------------------------------------------------------------------------------------
// A real store in a fresh directory, for the settings the match reads.

class StoreTest : public EngineTest {
protected:
    // The engine fixture comes up first, because the steps below and those of derived fixtures
    // build on it. TearDown undoes the work in the opposite order.
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        // Test name and process id together keep the directory separate for tests that run at the
        // same moment in different processes. The path is kept in a member because TearDown needs
        // it again.
        storeDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("match-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(getpid())))
                .string();
        // A run that broke off could have left a directory under the same name. Removing it before
        // the open means the store starts empty and no old setting leaks into the test.
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        // This list is static and outlives a single test in the process, so it is emptied here and
        // again in TearDown.
        GameState::playerDatas.clear();
    }
    // The engine goes first, while the store is still open, so objects that are torn down with it
    // still find their settings. The store is closed before its directory is deleted.
    void TearDown() override {
        engine.reset();
        GameState::playerDatas.clear();
        Store::Close();
        std::filesystem::remove_all(storeDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    std::string storeDir;
};

// ---------------------------------------------------------------------------------------------
// A small match: the controller with its seats, vote rows, sorter, camera and tables, and the two
// characters from templates that carry the parts the set-up touches.

class MatchInit : public StoreTest {
protected:
    // Size of the material and hat tables. Valid indices run from 0 to 11, which is more than the
    // ten seats and rows made below.
    static constexpr int TABLE = 12;

    // Leaves a running engine with an empty scene, and the match itself is built later by
    // MakeMatch. The templates and the scene must be on disk before the start. A failed ASSERT
    // here makes GoogleTest skip the test body.
    void SetUp() override {
        StoreTest::SetUp();
        // Each "ref" names the "id" of another entry in the same template, so usernameText points
        // at the label of the child "name" and lightOverlay at the child "light".
        WriteFile("templates/TestHuman.json", R"({"object":{"name":"Human","components":[
            {"type":"Player","usernameText":{"ref":"name"},"lightOverlay":{"ref":"light"}}],
            "children":[{"id":"name","name":"Name","components":[{"type":"TextLabel"}]},
                        {"id":"light","name":"Light"}]}})");
        // The seeker sits on the character's own object, not on a child, and is reached through
        // its id like the label.
        WriteFile("templates/TestAI.json", R"({"object":{"name":"Crew","components":[
            {"type":"Player_AI","usernameText":{"ref":"name"},"seeker":{"ref":"seek"}},
            {"type":"Seeker","id":"seek"}],
            "children":[{"id":"name","name":"Name","components":[{"type":"TextLabel"}]}]}})");
        WriteFile("templates/TestPreview.json", R"({"object":{"name":"Preview","components":[
            {"type":"PlayerPreview","playerMainImage":{"ref":"body"},"hatFront":{"ref":"front"},"hatBack":{"ref":"back"}}],
            "children":[{"id":"back","name":"HatBack","active":true,"components":[{"type":"Image"}]},
                        {"id":"body","name":"Body","components":[{"type":"Image"}]},
                        {"id":"front","name":"HatFront","components":[{"type":"Image"}]}]}})");
        WriteFile("scenes/a.json", R"({"name":"S","objects":[]})");
        WriteSceneList({"scenes/a.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        // The materials are told apart by address and name, "Colour0" to "Colour11", so tests can
        // compare pointers to see whose material an image shows.
        for (int i = 0; i < TABLE; ++i) {
            auto m = std::make_unique<Material>();
            m->name = "Colour" + std::to_string(i);
            materials.push_back(std::move(m));
        }
    }

    // The match as the scene wires it; `crewIntro` picks the intro with the line-up.
    AGameController* MakeMatch(bool crewIntro = false) {
        // Without an argument crewIntro is false, so impostor mode is switched on. The setting is
        // written before the controller is activated at the end of this method.
        APrefs::SetImpostorMode(!crewIntro);
        GameObject* cameraObject = engine->CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->localPosition = {0, 0, -10};
        cameraObject->AddComponent<Camera>();
        follow = cameraObject->AddComponent<FollowPlayer>();

        tables = engine->CreateObject("SharedData")->AddComponent<SharedData>();
        // The table receives bare pointers and the fixture's vector stays the owner.
        for (auto& m : materials) tables->materials.push_back(m.get());
        // Every entry differs in its offset, and the flag alternates: hat 3 gets the offset (0,
        // 33) and true, hat 4 gets (0, 34) and false.
        for (int i = 0; i < TABLE; ++i) tables->hats.push_back({nullptr, Vec2{0, 30.0f + i}, i % 2 == 1});
        sorter = engine->CreateObject("Sorter")->AddComponent<UpdateSortingLayer>();

        // The seat parent is off the origin, so seats are checked about it.
        seats = engine->CreateObject("Seats");
        seats->localPosition = seatCentre;
        // The ten seats get no position of their own here; the offset of the parent is what moves
        // them off the origin.
        for (int i = 0; i < 10; ++i) engine->CreateObject("Seat", seats);
        GameObject* rows = engine->CreateObject("Rows");
        std::vector<Handle<VoteItem>> items;
        // Ten rows match the ten seats, so a match of up to ten players fits. The order of
        // creation is the panel order that tests use as row index.
        for (int i = 0; i < 10; ++i)
            items.push_back(engine->CreateObject("Row", rows)->AddComponent<VoteItem>());
        for (const char* name : {"Top", "Bottom", "Left", "Right"}) limits[name] = engine->CreateObject(name);
        // The four limits enclose a map 12 wide and 8 high around the origin.
        limits["Top"]->localPosition = {0, 4, 0};
        limits["Bottom"]->localPosition = {0, -4, 0};
        limits["Left"]->localPosition = {-6, 0, 0};
        limits["Right"]->localPosition = {6, 0, 0};
        introImpostor = engine->CreateObject("IntroImpostor");
        introCrewmate = engine->CreateObject("IntroCrewmate");
        introImpostor->SetActive(false);
        introCrewmate->SetActive(false);
        // The line hangs under the crewmate intro, so it stays hidden for as long as that parent
        // is inactive.
        playerLine = engine->CreateObject("PlayerLine", introCrewmate);
        overlay = engine->CreateObject("Overlay")->AddComponent<Image>();

        GameObject* o = engine->CreateObject("GameController");
        o->SetActive(false);  // wired completely before its first hook, as a scene is
        game = o->AddComponent<AGameController>();
        game->intro = o->AddComponent<MatchIntro>();
        game->actions = o->AddComponent<MatchActions>();
        game->meeting = o->AddComponent<MatchMeeting>();
        game->playerTemplate = "TestHuman";
        game->aiTemplate = "TestAI";
        game->startingPointsParent = seats;
        game->updateSortingLayer = sorter;
        game->followPlayer = follow;
        game->limitTop = limits["Top"];
        game->limitBottom = limits["Bottom"];
        game->limitLeft = limits["Left"];
        game->limitRight = limits["Right"];
        game->meeting->voteItems = items;
        game->sharedData = tables;
        game->intro->introImpostor = introImpostor;
        game->intro->introCrewmate = introCrewmate;
        game->intro->introOverlay = overlay;
        game->intro->playerPreviewTemplate = "TestPreview";
        game->intro->playerLine = playerLine;
        o->SetActive(true);
        return game;
    }

    // Runs frames until the intro has handed over to play; answers how many ran.
    int RunIntro() {
        int frames = 0;
        while (!game->IsInitialized() && frames < 600) {
            engine->RunFrame();
            ++frames;
        }
        return frames;
    }

    // Owns what the shared tables only point to. As a fixture member it is destroyed after
    // TearDown has released the engine, so the materials outlive the objects that use them.
    std::vector<std::unique_ptr<Material>> materials;
    Vec3 seatCentre{0.5f, -0.25f, 0};
    // These pointers own nothing. They are null until MakeMatch fills them and must not be used
    // once TearDown has reset the engine.
    FollowPlayer* follow = nullptr;
    SharedData* tables = nullptr;
    UpdateSortingLayer* sorter = nullptr;
    GameObject* seats = nullptr;
    GameObject* introImpostor = nullptr;
    GameObject* introCrewmate = nullptr;
    GameObject* playerLine = nullptr;
    Image* overlay = nullptr;
    std::map<std::string, GameObject*> limits;
    AGameController* game = nullptr;
};
