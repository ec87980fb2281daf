// A match assembled in code on the game's own templates (the human, the crew, vents, arrows, the
// kill flash), in the characters' engine with input, picking, the interface, physics and
// animation: a controller with its intro and play phases, seats, wander bounds, a real store for
// the settings, and the HUD's three action buttons bound to the controller's actions by name as
// the scene binds them. No path grid: the crew's walks find nothing, so everyone stays where a
// test puts them. No meeting and no end screen: those are other phases.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "characters_fixture.h"
#include "match/MatchActions.h"
#include "match/MatchIntro.h"
#include "match/Vent.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "roster/APrefs.h"

class MatchPlayTest : public CharactersTest {
protected:
    // Canvas points of the three buttons (the canvas centre is the screen centre).
    static constexpr Vec2 KILL_AT{700, -300}, VENT_AT{700, -80}, REPORT_AT{480, -300};

    void SetUp() override {
        CharactersTest::SetUp();
        storeDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("match-play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        GameState::playerDatas.clear();
    }
    void TearDown() override {
        CharactersTest::TearDown();
        GameState::playerDatas.clear();
        Store::Close();
        std::filesystem::remove_all(storeDir);
    }

    // A match of `players` characters, played from the end of its intro. Vents are made first, as
    // the scene holds them before play starts.
    AGameController* MakeMatch(int players, const std::vector<Vec3>& ventsAt = {}) {
        APrefs::SetNumPlayers(players);
        APrefs::SetImpostorMode(true);
        for (const Vec3& at : ventsAt) vents.push_back(engine->Instantiate("Vent", at)->GetComponent<Vent>());

        GameObject* seats = engine->CreateObject("Seats");
        for (int i = 0; i < 10; ++i) engine->CreateObject("Seat", seats);
        GameObject* limit = engine->CreateObject("Limit");  // the crew's wander rectangle is one point

        GameObject* canvas = engine->CreateObject("HUD");
        canvas->AddComponent<Canvas>();
        killButton = MakeButton(canvas, "KillButton", KILL_AT, "Kill");
        ventButton = MakeButton(canvas, "VentButton", VENT_AT, "Vent");
        reportButton = MakeButton(canvas, "ReportButton", REPORT_AT, "ReportBody");
        GameObject* countdown = engine->CreateObject("KillCoolDown", canvas);
        countdown->AddComponent<RectTransform>();
        Label* countdownText = countdown->AddComponent<Label>();
        GameObject* overlayObject = engine->CreateObject("GameOverlay", canvas);
        overlayObject->AddComponent<RectTransform>();
        overlay = overlayObject->AddComponent<Image>();
        overlayObject->SetActive(false);

        GameObject* o = engine->CreateObject("GameController");
        o->SetActive(false);  // wired completely before its first hook, as a scene is
        game = o->AddComponent<AGameController>();
        game->intro = o->AddComponent<MatchIntro>();
        actions = o->AddComponent<MatchActions>();
        game->actions = actions;
        BindButtons();
        game->playerTemplate = "Player";
        game->aiTemplate = "PlayerAI";
        game->startingPointsParent = seats;
        game->limitTop = game->limitBottom = game->limitLeft = game->limitRight = limit;
        game->sharedData = sharedData;
        actions->killButton = killButton;
        actions->ventButton = ventButton;
        actions->reportButton = reportButton;
        actions->killButtonImage = killButton->GetComponent<Image>();
        actions->ventButtonImage = ventButton->GetComponent<Image>();
        actions->killButtonEnable = Sprite::Get("art/map_hud_kill");
        actions->killButtonDisable = Sprite::Get("art/map_hud_kill_off");
        actions->ventButtonEnable = Sprite::Get("art/map_hud_vent");
        actions->ventButtonDisable = Sprite::Get("art/map_hud_vent_off");
        actions->killCoolDownText = countdownText;
        actions->killFlashTemplate = "KillFlash";
        actions->gameOverlay = overlay;
        for (Button* b : {killButton, ventButton}) b->SetInteractable(false);
        reportButton->Object()->SetActive(false);
        o->SetActive(true);

        int frames = 0;
        while (!game->IsInitialized() && frames++ < 600) engine->RunFrame();
        EXPECT_TRUE(game->IsInitialized());
        human = game->player.Get();
        Put(human, {0, 0, 0});
        Frames(1);
        return game;
    }

    // The countdown over at once, for tests that are not about it.
    void EndCountdown() {
        actions->StopKillTimer();
        actions->SetKillCoolDown(0);
    }

    static void Put(Component* c, Vec3 at) { c->Object()->SetPosition(at); }
    Player_AI* Crew(size_t i) const { return game->playerAIs.at(i).Get(); }

    // A key pressed and let go within one frame.
    void TapKeys(std::initializer_list<const char*> keys) {
        for (const char* k : keys) Key(k, true);
        for (const char* k : keys) Key(k, false);
        Frames(1);
    }
    // A press and release on a canvas point, within one frame.
    void Click(Vec2 canvas) {
        Pointer(RawInputKind::PointerDown, canvas);
        Pointer(RawInputKind::PointerUp, canvas);
        Frames(1);
    }
    // A press and release on a world point, through the camera at the origin (100 pixels a unit).
    void ClickWorld(Vec3 world) { Click({world.x * 100, world.y * 100}); }

    Button* MakeButton(GameObject* canvas, const char* name, Vec2 at, const char* method) {
        GameObject* o = engine->CreateObject(name, canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = {190, 190};
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        pendingBindings.push_back({button, method});
        return button;
    }
    // Binds each button's click to the controller's action, by name, as scene data does.
    void BindButtons() {
        for (auto& [button, method] : pendingBindings) {
            EventBinding binding;
            binding.target = game->Id();
            binding.method = method;
            button->onClick.bindings.push_back(binding);
        }
        pendingBindings.clear();
    }

    std::string storeDir;
    AGameController* game = nullptr;
    MatchActions* actions = nullptr;
    Player* human = nullptr;
    Button *killButton = nullptr, *ventButton = nullptr, *reportButton = nullptr;
    Image* overlay = nullptr;
    std::vector<Vent*> vents;
    std::vector<std::pair<Button*, std::string>> pendingBindings;
};
