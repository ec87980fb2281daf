// A lobby on a real engine and a real store: a colour table of 12 materials and a hat table of 12
// hats built in code, the human and the computer characters from small templates that carry the
// look's parts (body, hat on its anchor, name label), the sorter and the controller. The
// customization panel is assembled in code as the scene assembles it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/PlayerPreview.h"
#include "characters/Player_AI.h"
#include "characters/UpdateSortingLayer.h"
#include "lobby/CustomizeManager.h"
#include "lobby/LobbyController.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// Builds a lobby in steps that each rest on the one before. SetUp opens an empty store, writes the
// templates and scenes, starts the engine and makes the materials. A test may then change stored
// choices before it calls MakeLobby, which creates the tables, the human and the controller and
// runs the frame that fills the roster. MakePanel comes after that, because it hands the panel the
// tables and the lobby. Ais, Colours and Hats read the live roster, so they need MakeLobby as
// well.
class LobbyTest : public EngineTest {
protected:
    // Also the most colours MakeTables can be asked for, since it indexes the materials made in
    // SetUp.
    static constexpr int TABLE = 12;

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        // Test name and process id together give each test its own store, even when several
        // processes run at once.
        storeDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("lobby-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        // These are statics that outlive a test, so they are reset here and again in TearDown.
        GameState::playerDatas.clear();
        GameState::customizeOpenning = false;
        WriteFile("templates/TestHuman.json", CharacterTemplate("Player"));
        WriteFile("templates/TestAI.json", CharacterTemplate("Player_AI"));
        // Three empty scenes, so leaving the lobby can be a real scene change.
        for (const char* name : {"a", "b", "c"})
            WriteFile(std::string("scenes/") + name + ".json", R"({"name":"S","objects":[]})");
        WriteSceneList({"scenes/a.json", "scenes/b.json", "scenes/c.json"});
        // Index 1 is scenes/b.json, which leaves a scene on either side of it.
        ASSERT_TRUE(engine->StartWithScene(1));
        for (int i = 0; i < TABLE; ++i) {
            auto m = std::make_unique<Material>();
            m->name = "Colour" + std::to_string(i);
            // Red rises and blue falls with i, so no two materials share a colour: number 3 is red
            // 0.25, blue 0.75.
            m->SetColor(Color{i / 12.0f, 0.5f, 1 - i / 12.0f, 1});
            materials.push_back(std::move(m));
        }
    }
    void TearDown() override {
        // The engine goes first, while the materials its tables point to and the store are still
        // there. The materials are freed only with the fixture, after TearDown.
        engine.reset();
        GameState::customizeOpenning = false;
        GameState::playerDatas.clear();
        Store::Close();
        std::filesystem::remove_all(storeDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    // The type name is spliced in, so the human and the computer characters differ only in their
    // component. The refs resolve to the ids of the children: body serves as both spriteTr and
    // sRenderer, and the hat hangs below the body while the name label sits beside it.
    static std::string CharacterTemplate(const std::string& type) {
        return R"({"object":{"name":"Character","components":[{"type":")" + type +
               R"(","spriteTr":{"ref":"body"},"sRenderer":{"ref":"body"},"hat":{"ref":"hat"},"usernameText":{"ref":"name"}}],
            "children":[{"id":"body","name":"Body","components":[{"type":"SpriteRenderer"}],
                         "children":[{"name":"HatAnchor","children":[{"id":"hat","name":"Hat","components":[{"type":"SpriteRenderer"}]}]}]},
                        {"id":"name","name":"Name","components":[{"type":"TextLabel"}]}]}})";
    }

    // Hat i: odd hats sit in front of the body, even ones behind it; hat 0 is none.
    SharedData* MakeTables(int colours = TABLE, int hatCount = TABLE) {
        GameObject* o = engine->CreateObject("SharedData");
        SharedData* tables = o->AddComponent<SharedData>();
        // The table borrows the materials; the fixture keeps owning them.
        for (int i = 0; i < colours; ++i) tables->materials.push_back(materials[i].get());
        const char* pictures[] = {"emoji/1f3a9", "emoji/1f451", "emoji/1f393", "emoji/1f452"};
        // The four pictures repeat, so hats 1, 5 and 9 ask for the same one and a sprite alone
        // does not identify a hat. Their offsets, 41, 45 and 49, still differ.
        for (int i = 0; i < hatCount; ++i)
            tables->hats.push_back(
                {i == 0 ? nullptr : Sprite::Get(pictures[i % 4]), Vec2{0, 40.0f + i}, i % 2 == 1});
        return tables;
    }

    // The lobby with the human at `humanAt`; its roster is built by the first frame.
    LobbyController* MakeLobby(Vec3 humanAt = {}, int colours = TABLE, int hatCount = TABLE) {
        tables = MakeTables(colours, hatCount);
        sorter = engine->CreateObject("Sorter")->AddComponent<UpdateSortingLayer>();
        human = engine->Instantiate("TestHuman", humanAt)->GetComponent<Player>();
        lobby = engine->CreateObject("LobbyController")->AddComponent<LobbyController>();
        // All of these fields must be set before Frames(1), because that frame builds the roster
        // from them.
        lobby->sharedData = tables;
        lobby->player = human;
        lobby->aiTemplate = "TestAI";
        lobby->updateSortingLayer = sorter;
        Frames(1);
        return lobby;
    }

    // The panel as the scene lays it out: three pages with their headers, the stepper texts, the
    // preview, a colour button and a hat button per table entry. Hidden until Show.
    CustomizeManager* MakePanel() {
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panelObject = engine->CreateObject("Panel", canvas);
        // Made inactive before the component is added, so the panel is not built until Show.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<CustomizeManager>();
        panel->sharedData = tables;
        panel->lobbyController = lobby;
        // A page and its header are added in the same pass, so index i means the same tab in both
        // lists.
        for (int i = 0; i < 3; ++i) {
            panel->tabs.push_back(engine->CreateObject("Page" + std::to_string(i), panelObject));
            panel->tabBacks.push_back(UiImage("Header" + std::to_string(i), panelObject));
        }
        panel->playerSpeedText = UiLabel("Speed", panelObject);
        panel->killCooldownText = UiLabel("Cooldown", panelObject);
        panel->numPlayerText = UiLabel("Count", panelObject);

        GameObject* previewObject = engine->CreateObject("Preview", panelObject);
        preview = previewObject->AddComponent<PlayerPreview>();
        preview->sharedData = tables;
        preview->hatBack = UiImage("HatBack", previewObject);
        preview->playerMainImage = UiImage("Body", previewObject);
        preview->hatFront = UiImage("HatFront", previewObject);
        // Both hat images start disabled, so no hat shows until one is chosen.
        preview->hatBack->SetEnabled(false);
        preview->hatFront->SetEnabled(false);
        panel->previewObj = previewObject;
        panel->playerPreview = preview;
        // The panel and the preview share the same three images, so a test can check the panel's
        // choices through the preview.
        panel->playerMainImage = preview->playerMainImage;
        panel->hatFront = preview->hatFront;
        panel->hatBack = preview->hatBack;

        GameObject* colours = engine->CreateObject("Colours", panel->tabs[0].Get());
        // Child j stands for colour j, and tests look buttons up by that index, so nothing else
        // may be put under this object. The count is TABLE even when MakeLobby was given a shorter
        // table.
        for (int j = 0; j < TABLE; ++j) {
            Image* swatch = UiImage("Colour" + std::to_string(j), colours);
            swatch->Object()->AddComponent<Button>();
        }
        panel->colorContent = colours;

        GameObject* scroll = engine->CreateObject("HatScroll", panel->tabs[1].Get());
        ScrollRect* scrollRect = scroll->AddComponent<ScrollRect>();
        GameObject* content = engine->CreateObject("Content", scroll);
        scrollRect->content = RectTransform::Require(content);
        for (int i = 0; i < TABLE; ++i) {
            // The outer image carries the button and the selection shade; the hat's picture must
            // stay its first child, where tests look for it.
            Image* back = UiImage("Hat" + std::to_string(i), content);
            back->Object()->AddComponent<Button>();
            UiImage("Picture", back->Object());
        }
        panel->hatScrollRect = scrollRect;
        return panel;
    }

    Image* UiImage(const std::string& name, GameObject* parent) {
        return engine->CreateObject(name, parent)->AddComponent<Image>();
    }
    Label* UiLabel(const std::string& name, GameObject* parent) {
        return engine->CreateObject(name, parent)->AddComponent<Label>();
    }

    std::vector<Player_AI*> Ais() const {
        std::vector<Player_AI*> ais;
        // Starts at 1 because slot 0 is the human. An entry of another type would come out as
        // null.
        for (size_t i = 1; i < lobby->allPlayers.size(); ++i)
            ais.push_back(dynamic_cast<Player_AI*>(lobby->allPlayers[i].Get()));
        return ais;
    }
    // Includes the human, so positions match allPlayers: Colours()[1] belongs to Ais()[0].
    std::vector<int> Colours() const {
        std::vector<int> out;
        for (auto& c : lobby->allPlayers) out.push_back(c->colorIndex);
        return out;
    }
    std::vector<int> Hats() const {
        std::vector<int> out;
        for (auto& c : lobby->allPlayers) out.push_back(c->hatIndex);
        return out;
    }
    // A set drops repeats, so {3, 5, 3} shrinks to 2 against 3 and gives false; an empty list
    // counts as all different.
    static bool AllDifferent(const std::vector<int>& v) {
        return std::set<int>(v.begin(), v.end()).size() == v.size();
    }

    std::string storeDir;
    // Held by pointer so that each material keeps its address while the vector grows.
    std::vector<std::unique_ptr<Material>> materials;
    // The engine owns what these point to, so they are only good until TearDown resets it. The
    // first four are null until MakeLobby, the last two until MakePanel.
    SharedData* tables = nullptr;
    UpdateSortingLayer* sorter = nullptr;
    Player* human = nullptr;
    LobbyController* lobby = nullptr;
    CustomizeManager* panel = nullptr;
    PlayerPreview* preview = nullptr;
};
