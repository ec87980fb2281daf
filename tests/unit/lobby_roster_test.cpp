// The lobby's roster: its circle and its looks at start-up, the free colour and hat picks, the
// human's colour change, the number of characters, the start button, and stored settings that
// are outside what the lobby can play with.
#include <cmath>
#include <numbers>

#include "lobby_fixture.h"
#include "platform/render/TextLabel.h"
#include "roster/APrefs.h"

namespace {

using LobbyRoster = LobbyTest;

TEST_F(LobbyRoster, EightCharactersStandOnTheCircleAroundTheHumanEachInALookOfItsOwn) {
    const Vec3 centre{0.5f, -0.25f, 0};
    MakeLobby(centre);

    ASSERT_EQ(lobby->allPlayers.size(), 8u);
    EXPECT_EQ(lobby->allPlayers[0].Get(), human);
    // The first straight to the human's right, then every 360/7 degrees counter-clockwise.
    std::vector<Player_AI*> ais = Ais();
    for (int k = 0; k < 7; ++k) {
        ASSERT_NE(ais[k], nullptr);
        double angle = 2 * std::numbers::pi * k / 7;
        Vec3 at = ais[k]->Object()->Position();
        EXPECT_NEAR(at.x, centre.x + 1.3 * std::cos(angle), 1e-5) << k;
        EXPECT_NEAR(at.y, centre.y + 1.3 * std::sin(angle), 1e-5) << k;
        EXPECT_EQ(at.z, 0) << k;
        // Named after its colour, on its label too.
        EXPECT_EQ(ais[k]->Username(), materials[ais[k]->colorIndex]->name);
        EXPECT_EQ(ais[k]->usernameText->text, ais[k]->Username());
        EXPECT_EQ(ais[k]->sRenderer->material, materials[ais[k]->colorIndex].get());
        // Only the human may wear the last colour and the last hat.
        EXPECT_NE(ais[k]->colorIndex, TABLE - 1);
        EXPECT_NE(ais[k]->hatIndex, TABLE - 1);
    }
    EXPECT_TRUE(AllDifferent(Colours()));
    EXPECT_TRUE(AllDifferent(Hats()));
    // The human wears the stored look (a fresh store: colour 4, hat 3) at the stored speed.
    EXPECT_EQ(human->colorIndex, 4);
    EXPECT_EQ(human->hatIndex, 3);
    EXPECT_EQ(human->Username(), "Colour4");
    EXPECT_FLOAT_EQ(human->speedCoef, 1.0f);
    EXPECT_EQ(sorter->players.size(), 8u);
}

TEST_F(LobbyRoster, PicksAreRandomAmongTheFreeEntriesAndNeverTheLast) {
    APrefs::SetNumPlayers(5);
    MakeLobby();
    // Looks set by hand: colours 4 (human), 0, 2, 7, 9 are worn; hats 3 (human), 5, 6, 7, 8.
    const int colours[] = {0, 2, 7, 9}, hats[] = {5, 6, 7, 8};
    std::vector<Player_AI*> ais = Ais();
    for (int i = 0; i < 4; ++i) {
        ais[i]->colorIndex = colours[i];
        ais[i]->hatIndex = hats[i];
    }
    std::set<int> colourPicks, hatPicks;
    for (int n = 0; n < 300; ++n) {
        colourPicks.insert(lobby->GetAvailableColor());
        hatPicks.insert(lobby->GetAvailableHat());
    }
    // Every free entry comes up, and nothing else: hat 0 (no hat) is a candidate like any other.
    EXPECT_EQ(colourPicks, (std::set<int>{1, 3, 5, 6, 8, 10}));
    EXPECT_EQ(hatPicks, (std::set<int>{0, 1, 2, 4, 9, 10}));
}

TEST_F(LobbyRoster, WhenEveryCandidateIsWornThePickIsMinusOneAndTheNewCharacterKeepsItsTemplateLook) {
    MakeLobby();
    // Eleven characters wear all eleven candidates of each table.
    while (lobby->allPlayers.size() < 11) lobby->AddPlayerAI({0, 0, 0});
    EXPECT_TRUE(AllDifferent(Colours()));
    EXPECT_TRUE(AllDifferent(Hats()));
    EXPECT_EQ(lobby->GetAvailableColor(), -1);
    EXPECT_EQ(lobby->GetAvailableHat(), -1);

    Log::Clear();
    Handle<Player_AI> extra = lobby->AddPlayerAI({1, 1, 0});
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->colorIndex, 0);  // the template's, not -1
    EXPECT_EQ(extra->hatIndex, 0);
    EXPECT_TRUE(LoggedProblemContaining("no free colour"));
    EXPECT_TRUE(LoggedProblemContaining("no free hat"));
    EXPECT_EQ(lobby->allPlayers.size(), 12u);

    // A table of one entry has no candidate at all.
    tables->materials.resize(1);
    EXPECT_EQ(lobby->GetAvailableColor(), -1);
}

TEST_F(LobbyRoster, TheHumanTakingAWornColourRecoloursOnlyTheFirstWearer) {
    MakeLobby();
    std::vector<Player_AI*> ais = Ais();
    // Two computer characters wear the same colour; the human takes it too.
    int taken = ais[2]->colorIndex;
    ais[5]->SetColor(taken);
    std::vector<int> before = Colours();
    human->SetColor(taken);
    lobby->OnPlayerColorChanged();

    std::vector<int> after = Colours();
    for (size_t i = 1; i < after.size(); ++i) {
        if (i == 3) continue;  // ais[2]
        EXPECT_EQ(after[i], before[i]) << i;
    }
    EXPECT_NE(ais[2]->colorIndex, taken);
    EXPECT_NE(ais[2]->colorIndex, TABLE - 1);
    EXPECT_EQ(ais[2]->Username(), materials[ais[2]->colorIndex]->name);
    EXPECT_EQ(ais[5]->colorIndex, taken);  // the second wearer keeps it
    // The new colour was free: nobody else wears it.
    EXPECT_EQ(std::count(after.begin(), after.end(), ais[2]->colorIndex), 1);

    // A colour nobody else wears changes nobody.
    int unworn = -1;
    for (int c = 0; c < TABLE - 1 && unworn < 0; ++c)
        if (std::count(after.begin(), after.end(), c) == 0) unworn = c;
    human->SetColor(unworn);
    std::vector<int> expected = Colours();
    lobby->OnPlayerColorChanged();
    EXPECT_EQ(Colours(), expected);
}

TEST_F(LobbyRoster, AddingPutsACharacterInTheFrontRectangleAndRemovingTakesTheLastAdded) {
    MakeLobby();
    Handle<CPlayer> lastOnCircle = lobby->allPlayers.back();

    lobby->OnNumPlayersChanged(1);
    ASSERT_EQ(lobby->allPlayers.size(), 9u);
    Handle<CPlayer> added = lobby->allPlayers.back();
    Vec3 at = added->Object()->Position();
    EXPECT_GE(at.x, -2.2f);
    EXPECT_LE(at.x, 2.2f);
    EXPECT_GE(at.y, -3.0f);
    EXPECT_LE(at.y, -0.8f);
    EXPECT_EQ(at.z, 0);
    EXPECT_TRUE(AllDifferent(Colours()));
    EXPECT_EQ(sorter->players.size(), 9u);

    lobby->OnNumPlayersChanged(-1);
    Frames(1);
    EXPECT_FALSE(added);  // destroyed
    EXPECT_EQ(lobby->allPlayers.size(), 8u);
    EXPECT_EQ(sorter->players.size(), 8u);
    EXPECT_EQ(lobby->allPlayers.back(), lastOnCircle);

    lobby->OnNumPlayersChanged(-1);
    Frames(1);
    EXPECT_FALSE(lastOnCircle);
    EXPECT_EQ(lobby->allPlayers.size(), 7u);

    // However often it is asked, the human stays.
    for (int i = 0; i < 10; ++i) lobby->OnNumPlayersChanged(-1);
    Frames(1);
    ASSERT_EQ(lobby->allPlayers.size(), 1u);
    EXPECT_EQ(lobby->allPlayers[0].Get(), human);
}

TEST_F(LobbyRoster, StartHandsTheMatchTheLooksOnScreenHumanFirst) {
    MakeLobby();
    lobby->OnNumPlayersChanged(1);
    lobby->OnStartClick();

    ASSERT_EQ(GameState::playerDatas.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(GameState::playerDatas[i].colorIndex, lobby->allPlayers[i]->colorIndex) << i;
        EXPECT_EQ(GameState::playerDatas[i].hatIndex, lobby->allPlayers[i]->hatIndex) << i;
    }
    EXPECT_EQ(GameState::playerDatas[0].colorIndex, human->colorIndex);
    Frames(1);
    EXPECT_EQ(engine->CurrentScene().index, 2);
}

// A stored value outside its range: what the lobby plays with, and what the store then holds.
struct StoredCase {
    const char* key;
    double stored;
    std::function<double()> seen;
    double expected;
};

TEST_F(LobbyRoster, StoredSettingsOutsideTheirRangesAreHeldInsideThem) {
    auto rosterSize = [this] { return static_cast<double>(lobby->allPlayers.size()); };
    auto colour = [this] { return static_cast<double>(human->colorIndex); };
    auto hat = [this] { return static_cast<double>(human->hatIndex); };
    auto speed = [this] { return static_cast<double>(human->speedCoef); };
    auto cooldown = [] { return static_cast<double>(APrefs::GetKillCooldown()); };
    const StoredCase cases[] = {
        {"numPlayers", 12, rosterSize, 10}, {"numPlayers", 2, rosterSize, 5},
        {"numPlayers", -4, rosterSize, 5},  {"color_index", 40, colour, 11},
        {"color_index", -3, colour, 0},     {"hat_index", 12, hat, 11},
        {"hat_index", -1, hat, 0},          {"player_speed", 7.5, speed, 2.0},
        {"player_speed", 0.1, speed, 0.5},  {"kill_cooldown", 500, cooldown, 60},
        {"kill_cooldown", 0, cooldown, 10},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
        // A fresh scene and store for each case.
        engine->LoadScene(1);
        Frames(1);
        for (const char* key : {"numPlayers", "color_index", "hat_index", "player_speed", "kill_cooldown"})
            Store::DeleteKey(key);
        if (std::string(c.key) == "player_speed")
            Store::SetFloat(c.key, static_cast<float>(c.stored));
        else
            Store::SetInt(c.key, static_cast<int>(c.stored));
        Log::Clear();
        MakeLobby();
        EXPECT_DOUBLE_EQ(c.seen(), c.expected);
        EXPECT_TRUE(LoggedProblemContaining(c.key));
        // The store now holds the value played with, so the match reads the same.
        if (std::string(c.key) == "player_speed")
            EXPECT_DOUBLE_EQ(Store::GetFloat(c.key, -1), c.expected);
        else
            EXPECT_EQ(Store::GetInt(c.key, -1), static_cast<int>(c.expected));
        // And the roster still follows the stored number.
        EXPECT_EQ(static_cast<int>(lobby->allPlayers.size()), APrefs::GetNumPlayers());
    }
}

TEST_F(LobbyRoster, LeavingTheLobbyWithThePanelOpenUnfreezesTheNextScene) {
    MakeLobby();
    MakePanel()->Show();
    ASSERT_TRUE(GameState::customizeOpenning);
    engine->LoadScene(2);
    Frames(1);
    EXPECT_FALSE(GameState::customizeOpenning);

    // The panel alone (a scene without the controller) clears it as well.
    tables = MakeTables();
    lobby = nullptr;
    MakePanel()->Show();
    ASSERT_TRUE(GameState::customizeOpenning);
    engine->LoadScene(0);
    Frames(1);
    EXPECT_FALSE(GameState::customizeOpenning);
}

}  // namespace
