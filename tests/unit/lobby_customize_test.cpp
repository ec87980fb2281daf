// The customization panel: opening with the stored choices, the tabs, the colour and hat choices
// on the human, the preview and the roster, and the three steppers with their limits and texts.
#include "lobby_fixture.h"
#include "platform/render/TextLabel.h"
#include "roster/APrefs.h"
#include "roster/MatchSettings.h"

namespace {

using CustomizePanel = LobbyTest;

constexpr float SELECTED = 0.8f;
constexpr float UNSELECTED = 0.28235295f;

TEST_F(CustomizePanel, OpensWithTheStoredChoicesAndFreezesTheHumanUntilClosed) {
    APrefs::SetColorIndex(2);
    APrefs::SetHatIndex(5);
    APrefs::SetPlayerSpeed(1.5f);
    APrefs::SetKillCooldown(25);
    APrefs::SetNumPlayers(6);
    MakeLobby();
    MakePanel();
    EXPECT_FALSE(panel->Built());  // nothing happens while it was never shown

    panel->Show();
    EXPECT_TRUE(panel->Object()->ActiveSelf());
    EXPECT_TRUE(GameState::customizeOpenning);
    // Built at once, before its first frame is drawn.
    EXPECT_TRUE(panel->Built());
    EXPECT_EQ(panel->playerSpeedText->text, "1.5x");
    EXPECT_EQ(panel->killCooldownText->text, "25s");
    EXPECT_EQ(panel->numPlayerText->text, "6");
    EXPECT_EQ(panel->SelectedTab(), 0);
    EXPECT_EQ(human->colorIndex, 2);
    EXPECT_EQ(human->hatIndex, 5);
    EXPECT_EQ(preview->playerMainImage->material, materials[2].get());

    // Colour buttons wear the table's colours; the hat buttons show the hats, the first none.
    for (int j = 0; j < TABLE; ++j) {
        Color c = panel->colorContent->Child(j)->GetComponent<Image>()->color;
        EXPECT_EQ(c, materials[j]->GetColor()) << j;
    }
    GameObject* hatButtons = panel->hatScrollRect->content->Object();
    for (int i = 0; i < TABLE; ++i) {
        Image* picture = hatButtons->Child(i)->Child(0)->GetComponent<Image>();
        EXPECT_EQ(picture->sprite, tables->hats[i].sprite) << i;
        EXPECT_EQ(picture->Enabled(), i != 0) << i;
        EXPECT_FLOAT_EQ(hatButtons->Child(i)->GetComponent<Image>()->color.a, i == 5 ? SELECTED : UNSELECTED)
            << i;
    }

    Frames(3);
    panel->Close();
    EXPECT_FALSE(panel->Object()->ActiveSelf());
    EXPECT_FALSE(GameState::customizeOpenning);
    // Opening again shows the choices as last made, without building twice.
    panel->OnHatClick(7);
    panel->Show();
    EXPECT_EQ(human->hatIndex, 7);
    EXPECT_FLOAT_EQ(hatButtons->Child(7)->GetComponent<Image>()->color.a, SELECTED);
    EXPECT_FLOAT_EQ(hatButtons->Child(5)->GetComponent<Image>()->color.a, UNSELECTED);
}

TEST_F(CustomizePanel, EachTabShowsItsPageAndThePreviewOnlyOnTheFirstTwo) {
    MakeLobby();
    MakePanel()->Show();
    for (int index : {2, 1, 0, 2}) {
        SCOPED_TRACE(index);
        panel->OnTabClick(index);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->tabs[i]->ActiveSelf(), i == index) << i;
            EXPECT_FLOAT_EQ(panel->tabBacks[i]->color.a, i == index ? SELECTED : UNSELECTED) << i;
        }
        EXPECT_EQ(panel->previewObj->ActiveSelf(), index < 2);
    }
}

TEST_F(CustomizePanel, AColourChoiceReachesTheStoreTheHumanThePreviewAndTheRoster) {
    MakeLobby();
    MakePanel()->Show();
    Player_AI* wearer = Ais()[3];
    int colour = wearer->colorIndex;

    panel->OnColorClick(colour);
    EXPECT_EQ(APrefs::GetColorIndex(), colour);
    EXPECT_EQ(human->colorIndex, colour);
    EXPECT_EQ(human->sRenderer->material, materials[colour].get());
    EXPECT_EQ(human->usernameText->text, materials[colour]->name);
    EXPECT_EQ(preview->playerMainImage->material, materials[colour].get());
    EXPECT_NE(wearer->colorIndex, colour);  // the computer character changed
    EXPECT_TRUE(AllDifferent(Colours()));

    // The last colour is the human's to take; an index outside the table changes nothing.
    panel->OnColorClick(TABLE - 1);
    EXPECT_EQ(human->colorIndex, TABLE - 1);
    panel->OnColorClick(TABLE);
    EXPECT_EQ(APrefs::GetColorIndex(), TABLE - 1);
    EXPECT_EQ(human->colorIndex, TABLE - 1);
}

TEST_F(CustomizePanel, HatButtonsChooseTheHatOnTheHumanAndThePreviewShowingOnlyTheNewOne) {
    MakeLobby();
    MakePanel()->Show();
    panel->OnTabClick(1);  // the hat page
    GameObject* hatButtons = panel->hatScrollRect->content->Object();
    SpriteRenderer* humanHat = human->hat.Get();

    // Hat 1 is drawn in front of the body; the button the panel bound itself chooses it.
    hatButtons->Child(1)->GetComponent<Button>()->Click();
    EXPECT_EQ(APrefs::GetHatIndex(), 1);
    EXPECT_EQ(human->hatIndex, 1);
    EXPECT_TRUE(humanHat->Enabled());
    EXPECT_EQ(humanHat->sprite, tables->hats[1].sprite);
    EXPECT_TRUE(preview->hatFront->Enabled());
    EXPECT_FALSE(preview->hatBack->Enabled());
    EXPECT_EQ(preview->hatFront->sprite, tables->hats[1].sprite);
    EXPECT_FLOAT_EQ(hatButtons->Child(1)->GetComponent<Image>()->color.a, SELECTED);

    // Hat 4 sits behind the body: only the back image shows now.
    hatButtons->Child(4)->GetComponent<Button>()->Click();
    EXPECT_FALSE(preview->hatFront->Enabled());
    EXPECT_TRUE(preview->hatBack->Enabled());
    EXPECT_EQ(preview->hatBack->sprite, tables->hats[4].sprite);
    EXPECT_FLOAT_EQ(hatButtons->Child(1)->GetComponent<Image>()->color.a, UNSELECTED);
    EXPECT_FLOAT_EQ(hatButtons->Child(4)->GetComponent<Image>()->color.a, SELECTED);

    // Hat 0 takes it off the preview and the human.
    hatButtons->Child(0)->GetComponent<Button>()->Click();
    EXPECT_EQ(APrefs::GetHatIndex(), 0);
    EXPECT_FALSE(humanHat->Enabled());
    EXPECT_FALSE(preview->hatFront->Enabled());
    EXPECT_FALSE(preview->hatBack->Enabled());
    // The human may share a hat with a computer character.
    int worn = Ais()[0]->hatIndex;
    hatButtons->Child(worn)->GetComponent<Button>()->Click();
    EXPECT_EQ(human->hatIndex, worn);
    EXPECT_EQ(Ais()[0]->hatIndex, worn);
}

// One stepper run from a stored start: each press's delta, and the value and text after it.
struct StepCase {
    const char* name;
    double start;
    std::vector<int> presses;
    std::vector<double> values;
    std::vector<std::string> texts;
};

TEST_F(CustomizePanel, SteppersMoveByTheirStepsStopAtTheirLimitsAndShowTheirText) {
    MakeLobby();
    MakePanel()->Show();
    const StepCase cases[] = {
        {"speed", 1.0, {1, 1, 1, 1, 1}, {1.25, 1.5, 1.75, 2.0, 2.0}, {"1.25x", "1.5x", "1.75x", "2x", "2x"}},
        {"speed", 1.0, {-1, -1, -1}, {0.75, 0.5, 0.5}, {"0.75x", "0.5x", "0.5x"}},
        {"cooldown", 15, {-1, -1}, {10, 10}, {"10s", "10s"}},
        {"cooldown", 55, {1, 1}, {60, 60}, {"60s", "60s"}},
        {"cooldown", 15, {1, -1}, {20, 15}, {"20s", "15s"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.start));
        bool speed = std::string(c.name) == "speed";
        if (speed)
            panel->SetPlayerSpeed(static_cast<float>(c.start));
        else
            panel->SetKillCooldown(static_cast<int>(c.start));
        for (size_t i = 0; i < c.presses.size(); ++i) {
            if (speed) {
                panel->OnChangePlayerSpeed(c.presses[i]);
                EXPECT_FLOAT_EQ(APrefs::GetPlayerSpeed(), static_cast<float>(c.values[i])) << i;
                EXPECT_FLOAT_EQ(human->speedCoef, static_cast<float>(c.values[i])) << i;
                EXPECT_EQ(panel->playerSpeedText->text, c.texts[i]) << i;
            } else {
                panel->OnChangeKillCooldown(c.presses[i]);
                EXPECT_EQ(APrefs::GetKillCooldown(), static_cast<int>(c.values[i])) << i;
                EXPECT_EQ(panel->killCooldownText->text, c.texts[i]) << i;
            }
        }
    }
    EXPECT_EQ(CustomizeManager::SpeedText(1.0f), "1x");
    EXPECT_EQ(CustomizeManager::CooldownText(15), "15s");
}

TEST_F(CustomizePanel, TheNumberOfCharactersMovesTheRosterAndNothingPastItsLimits) {
    MakeLobby();
    MakePanel()->Show();
    panel->OnChangeNumPlayers(1);
    EXPECT_EQ(APrefs::GetNumPlayers(), 9);
    EXPECT_EQ(panel->numPlayerText->text, "9");
    EXPECT_EQ(lobby->allPlayers.size(), 9u);

    panel->OnChangeNumPlayers(1);
    ASSERT_EQ(lobby->allPlayers.size(), 10u);
    Handle<CPlayer> tenth = lobby->allPlayers.back();
    panel->OnChangeNumPlayers(1);  // at 10
    EXPECT_EQ(APrefs::GetNumPlayers(), 10);
    EXPECT_EQ(lobby->allPlayers.size(), 10u);
    EXPECT_EQ(lobby->allPlayers.back(), tenth);

    for (int i = 0; i < 5; ++i) panel->OnChangeNumPlayers(-1);
    Frames(1);
    EXPECT_EQ(APrefs::GetNumPlayers(), 5);
    EXPECT_EQ(panel->numPlayerText->text, "5");
    EXPECT_EQ(lobby->allPlayers.size(), 5u);
    panel->OnChangeNumPlayers(-1);  // at 5
    EXPECT_EQ(APrefs::GetNumPlayers(), 5);
    EXPECT_EQ(lobby->allPlayers.size(), 5u);
    EXPECT_FALSE(tenth);
}

TEST_F(CustomizePanel, StoredValuesOutsideTheirRangesStepFromInsideThem) {
    APrefs::SetNumPlayers(10);
    MakeLobby();
    MakePanel();
    // Written behind the lobby's back after it started, as a store edited by hand might hold them.
    Store::SetInt("numPlayers", 14);
    Store::SetFloat("player_speed", 9.0f);
    Store::SetInt("kill_cooldown", 3);
    Store::SetInt("hat_index", 40);
    panel->Show();
    // Opening writes the values it shows back, inside their ranges.
    EXPECT_EQ(panel->numPlayerText->text, "10");
    EXPECT_EQ(APrefs::GetNumPlayers(), 10);
    EXPECT_EQ(panel->playerSpeedText->text, "2x");
    EXPECT_EQ(panel->killCooldownText->text, "10s");
    EXPECT_EQ(APrefs::GetHatIndex(), TABLE - 1);

    // A stored number past the top reads as the top: + changes nothing, - steps down from 10.
    Store::SetInt("numPlayers", 14);
    panel->OnChangeNumPlayers(1);
    EXPECT_EQ(lobby->allPlayers.size(), 10u);
    panel->OnChangeNumPlayers(-1);
    EXPECT_EQ(APrefs::GetNumPlayers(), 9);
    EXPECT_EQ(lobby->allPlayers.size(), 9u);
    Store::SetFloat("player_speed", 0.1f);
    panel->OnChangePlayerSpeed(1);
    EXPECT_FLOAT_EQ(APrefs::GetPlayerSpeed(), 0.75f);
}

}  // namespace
