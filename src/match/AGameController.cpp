#include "match/AGameController.h"

#include <algorithm>
#include <cmath>

#include "roster/APrefs.h"
#include "app/Const.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "roster/MatchSettings.h"
#include "characters/CPlayer.h"
#include "match/FollowPlayer.h"
#include "roster/MatchSetup.h"
#include "characters/PlayerPreview.h"
#include "characters/UpdateSortingLayer.h"
#include "match/Vent.h"
#include "match/VoteItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/time/Random.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"

namespace {

constexpr float INTRO_FADE_IN = 1.5f;
constexpr float INTRO_SLIDE = 1.5f;
constexpr float INTRO_TEXT_DROP = 50;
constexpr float IMPOSTOR_LIGHT_SCALE = 8;
constexpr float CREWMATE_LIGHT_SCALE = 16;
constexpr float INTRO_FADE_OUT_AT = 3.0f;
constexpr float INTRO_FADE_OUT = 0.5f;
constexpr float LIGHT_OPEN_SCALE = 5;
constexpr float LIGHT_CLOSED_SCALE = 2;
constexpr float LIGHT_CLOSE_SECONDS = 1;
constexpr float LIGHT_BACK_CAMERA_DISTANCE = 0.5f;

void Show(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void ShowObjectOf(const Handle<T>& component, bool shown) {
    if (component && component->Object()) component->Object()->SetActive(shown);
}

Tween DropLocalY(GameObject* object, float by, float seconds) {
    Vec3 to = object->localPosition;
    to.y -= by;
    return DoLocalMove(object, to, seconds).SetEase(Ease::OutSine);
}

Tween StretchX(GameObject* object, float x, float seconds) {
    Vec3 to = object->localScale;
    to.x = x;
    return DoScale(object, to, seconds).SetEase(Ease::OutSine);
}

}  // namespace

Vec3 AGameController::SeatPoint(int k, int n, float radius, Vec3 centre) {
    if (n <= 0) return centre;
    // Straight from the angle rather than by repeated turns, so the last seat carries no drift.
    double degrees = 360.0 * k / n;
    double radians = degrees * 3.14159265358979323846 / 180.0;
    return centre + Vec3{static_cast<float>(radius * std::cos(radians)), static_cast<float>(radius * std::sin(radians)), 0};
}

AGameController::LineupPlace AGameController::LineupPlaceAt(int i) {
    // Pairs fan out to both sides and step back: x grows by 120, 105, 90, 75, 60, y by 15, and the
    // figures shrink by 0.04 per pair, so the line-up reads as a crowd seen from the front.
    static constexpr float PAIR_X[] = {0, 120, 225, 315, 390, 450};
    int pair = (std::clamp(i, 0, LINEUP_PLACES - 1) + 1) / 2;
    float side = (i % 2 == 0) ? -1.0f : 1.0f;  // odd places to the right, even ones to the left
    float x = (i == 0) ? 0.0f : side * PAIR_X[pair];
    float y = 15.0f * pair;
    float s = 0.5f - 0.04f * pair;
    float mirror = (i % 2 == 1) ? -1.0f : 1.0f;  // odd places face the other way
    return {Vec3{x, y, 0}, Vec3{mirror * s, s, 1}};
}

void AGameController::OnCreated() {
    BaseController::OnCreated();
    instance = this;
}

void AGameController::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void AGameController::OnStart() {
    numPlayers = MatchSettings::NumPlayers();
    int colorCount = sharedData ? static_cast<int>(sharedData->materials.size()) : 0;
    int hatCount = sharedData ? static_cast<int>(sharedData->hats.size()) : 0;
    MatchSetup::CompleteRoster(GameState::playerDatas, numPlayers, colorCount, hatCount);
    RunIntro();
}

void AGameController::RunIntro() {
    bool impostorMode = APrefs::GetImpostorMode();
    shownIntro = impostorMode ? introImpostor : introCrewmate;
    Show(introImpostor, impostorMode);
    Show(introCrewmate, !impostorMode);
    // The intro was hidden at the scene's first layout; its texts slide from where it puts them.
    UiLayout::Rebuild();

    if (introOverlay) {
        ShowObjectOf(introOverlay, true);
        DoFade(introOverlay.Get(), 0, INTRO_FADE_IN);
    }
    if (impostorMode) ShowImpostorIntro();
    else ShowCrewmateIntro();

    if (!introClip.empty()) {
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(introClip);
        else Log::Warn("match: the controller has no AudioSource for the intro sound");
    }

    Invoke([this] {
        if (introOverlay) DoFade(introOverlay.Get(), 1, INTRO_FADE_OUT);
    }, INTRO_FADE_OUT_AT);
    Invoke([this] {
        Show(shownIntro, false);
        ShowObjectOf(introOverlay, false);
        InitGame();
    }, INTRO_SECONDS);
}

void AGameController::ShowImpostorIntro() {
    if (playerPreview && !GameState::playerDatas.empty()) {
        playerPreview->SetColor(GameState::playerDatas[0].colorIndex);
        playerPreview->SetHat(GameState::playerDatas[0].hatIndex);
    }
    if (impostorText) DropLocalY(impostorText.Get(), INTRO_TEXT_DROP, INTRO_SLIDE);
    if (lightBackImpostor) StretchX(lightBackImpostor.Get(), IMPOSTOR_LIGHT_SCALE, INTRO_SLIDE);
}

void AGameController::ShowCrewmateIntro() {
    if (crewmateText) DropLocalY(crewmateText.Get(), INTRO_TEXT_DROP, INTRO_SLIDE);
    if (belowCrewmateCover) DoFade(belowCrewmateCover.Get(), 0, INTRO_SLIDE).SetEase(Ease::OutSine);
    if (lightBackCrewmate) StretchX(lightBackCrewmate.Get(), CREWMATE_LIGHT_SCALE, INTRO_SLIDE);
    if (!playerLine || playerPreviewTemplate.empty()) return;

    Engine* engine = Engine::Current();
    int count = std::min(static_cast<int>(GameState::playerDatas.size()), LINEUP_PLACES);
    for (int i = 0; i < count; ++i) {
        GameObject* object = engine->Instantiate(playerPreviewTemplate, playerLine.Get());
        auto* preview = object ? object->GetComponent<PlayerPreview>() : nullptr;
        if (!preview) {
            Log::Error("match: the template \"", playerPreviewTemplate, "\" gives no PlayerPreview");
            return;
        }
        preview->sharedData = sharedData;
        LineupPlace place = LineupPlaceAt(i);
        object->localPosition = place.position;
        object->localScale = place.scale;
        object->SetAsFirstSibling();  // each later figure stands behind the earlier ones
        preview->SetColor(GameState::playerDatas[i].colorIndex);
        preview->SetHat(GameState::playerDatas[i].hatIndex);
    }
}

void AGameController::InitGame() {
    if (initialized) {
        Log::Warn("match: InitGame asked twice; the roster is already on the map");
        return;
    }
    initialized = true;
    Engine* engine = Engine::Current();
    numPlayers = MatchSettings::NumPlayers();
    float speed = MatchSettings::PlayerSpeed();
    int colorCount = sharedData ? static_cast<int>(sharedData->materials.size()) : 0;
    int hatCount = sharedData ? static_cast<int>(sharedData->hats.size()) : 0;
    // The stored number may have changed since the intro read it (the driver, a second window).
    MatchSetup::CompleteRoster(GameState::playerDatas, numPlayers, colorCount, hatCount);
    std::vector<PlayerData>& roster = GameState::playerDatas;

    // Seats: the first numPlayers children of the seat parent, on a circle about its origin.
    startingPoints.clear();
    for (int k = 0; k < numPlayers; ++k) {
        GameObject* seat = startingPointsParent ? startingPointsParent->Child(k) : nullptr;
        if (!seat) {
            Log::Error("match: the seat parent has no child ", k, "; the seat is at the origin");
            startingPoints.push_back(SeatPoint(k, numPlayers, Const::STARTING_CIRCLE_RADIUS));
            continue;
        }
        seat->localPosition = SeatPoint(k, numPlayers, Const::STARTING_CIRCLE_RADIUS);
        startingPoints.push_back(seat->Position());
    }
    Random::Shuffle(startingPoints);

    vents.clear();
    for (::Vent* v : engine->FindObjectsOfType<::Vent>()) vents.push_back(v);

    // The human, always the impostor.
    GameObject* human = engine->Instantiate(playerTemplate, startingPoints[0]);
    Player* p = human ? human->GetComponent<Player>() : nullptr;
    if (!p) {
        Log::Error("match: the template \"", playerTemplate, "\" gives no Player");
    } else {
        player = p;
        p->startingPoint = startingPoints[0];
        p->isImpostor = true;
        if (p->lightOverlay) {
            p->lightOverlay->localScale = {LIGHT_OPEN_SCALE, LIGHT_OPEN_SCALE, 1};
            DoScale(p->lightOverlay.Get(), Vec3{LIGHT_CLOSED_SCALE, LIGHT_CLOSED_SCALE, 1}, LIGHT_CLOSE_SECONDS);
        }
        p->gameController = this;
        p->SetHat(roster[0].hatIndex);
        p->SetColor(roster[0].colorIndex);
        p->SetUsername("You");  // after SetColor, which names a character after its colour
        p->speedCoef = speed;
        if (followPlayer) followPlayer->SetTarget(p->lightOverlay);
        if (updateSortingLayer) updateSortingLayer->players.push_back(Handle<CPlayer>(p));
        activePlayers.push_back(Handle<CPlayer>(p));
    }

    // The crew, each wandering off at its own moment.
    playerAIs.clear();
    for (int i = 1; i < numPlayers; ++i) {
        GameObject* object = engine->Instantiate(aiTemplate, startingPoints[i]);
        Player_AI* ai = object ? object->GetComponent<Player_AI>() : nullptr;
        if (!ai) {
            Log::Error("match: the template \"", aiTemplate, "\" gives no Player_AI");
            break;
        }
        ai->startingPoint = startingPoints[i];
        ai->isImpostor = false;
        ai->gameController = this;
        ai->SetHat(roster[i].hatIndex);
        ai->SetColor(roster[i].colorIndex);
        ai->speedCoef = speed;
        ai->limitTop = limitTop;
        ai->limitBottom = limitBottom;
        ai->limitRight = limitRight;
        ai->limitLeft = limitLeft;
        if (updateSortingLayer) updateSortingLayer->players.push_back(Handle<CPlayer>(ai));
        playerAIs.push_back(ai);
        activePlayers.push_back(Handle<CPlayer>(ai));
        ai->Invoke([ai] { ai->FreeMove(); }, Random::Range(0.0f, FREE_MOVE_MAX_DELAY));
    }

    TrimVoteItems();

    ObserveVenting();
    InvokeRepeating([this] { ObserveVenting(); }, OBSERVE_VENTING_PERIOD, OBSERVE_VENTING_PERIOD);

    StartKillTimer(START_KILL_COOLDOWN);
}

void AGameController::TrimVoteItems() {
    for (int i = static_cast<int>(voteItems.size()) - 1; i >= numPlayers; --i) {
        ShowObjectOf(voteItems[i], false);
        voteItems.erase(voteItems.begin() + i);
    }
}

void AGameController::SetKillCoolDown(int value) {
    killCoolDown = value;
    if (!killCoolDownText) return;
    killCoolDownText->SetText(std::to_string(value));
    if (value == 0) ShowObjectOf(killCoolDownText, false);
}

Routine AGameController::SetKillTimer(int time) {
    SetKillCoolDown(time);
    ShowObjectOf(killCoolDownText, true);
    while (killCoolDown > 0) {
        co_await Wait(1);
        // The count holds while the human is getting into, hiding in or climbing out of a vent.
        co_await Until([this] { return !player || !player->venting; });
        SetKillCoolDown(killCoolDown - 1);
    }
}

void AGameController::StartKillTimer(int time) {
    StopRoutine(killTimerHandle);
    killTimerHandle = StartRoutine(SetKillTimer(time));
}

void AGameController::ObserveNearBody(Player_AI* ai, Player_AI* body) {
    Log::Info("match: ", ai ? ai->Username() : "nobody", " noticed the body of ", body ? body->Username() : "nobody",
              "; suspicion is not raised yet");
}

void AGameController::ReportBody(CPlayer* reporter, Player_AI* body) {
    Log::Info("match: ", reporter ? reporter->Username() : "nobody", " asked for a meeting",
              body ? " over the body of " + body->Username() : std::string(), "; meetings are not held yet");
}

void AGameController::CallEmergency(Player_AI* caller) { ReportBody(caller, nullptr); }

void AGameController::ObserveVenting() {
    // Witnesses of a jump into or out of a vent are judged with the meeting rules; until then the
    // watch only notes when there would be something to see.
    if (!player || !player->venting || player->insideVent || !player->IsJumping()) return;
    if (!ventSightingNoted) Log::Info("match: the human was seen at a vent; witnesses are not judged yet");
    ventSightingNoted = true;
}

Routine AGameController::EnableLightOverlayBack() {
    // The vision closes in again only once the camera has caught up with the human after a meeting.
    co_await Until([this] {
        Camera* camera = Camera::Main();
        if (!player || !camera) return true;
        Vec2 gap = player->Object()->Position().XY() - camera->Object()->Position().XY();
        return gap.Length() < LIGHT_BACK_CAMERA_DISTANCE;
    });
    if (!player || !player->lightOverlay) co_return;
    player->lightOverlay->SetActive(true);
    player->lightOverlay->localScale = {LIGHT_OPEN_SCALE, LIGHT_OPEN_SCALE, 1};
    DoScale(player->lightOverlay.Get(), Vec3{LIGHT_CLOSED_SCALE, LIGHT_CLOSED_SCALE, 1}, LIGHT_CLOSE_SECONDS);
}

DECLARE_COMPONENT(AGameController) {
    t.Base<BaseController>();
    t.Field("playerTemplate", &AGameController::playerTemplate);
    t.Field("aiTemplate", &AGameController::aiTemplate);
    t.Field("startingPointsParent", &AGameController::startingPointsParent);
    t.Field("updateSortingLayer", &AGameController::updateSortingLayer);
    t.Field("followPlayer", &AGameController::followPlayer);
    t.Field("limitTop", &AGameController::limitTop);
    t.Field("limitBottom", &AGameController::limitBottom);
    t.Field("limitRight", &AGameController::limitRight);
    t.Field("limitLeft", &AGameController::limitLeft);
    t.Field("killButton", &AGameController::killButton);
    t.Field("ventButton", &AGameController::ventButton);
    t.Field("reportButton", &AGameController::reportButton);
    t.Field("killCoolDownText", &AGameController::killCoolDownText);
    t.Field("killButtonEnable", &AGameController::killButtonEnable);
    t.Field("killButtonDisable", &AGameController::killButtonDisable);
    t.Field("ventButtonEnable", &AGameController::ventButtonEnable);
    t.Field("ventButtonDisable", &AGameController::ventButtonDisable);
    t.Field("killButtonImage", &AGameController::killButtonImage);
    t.Field("ventButtonImage", &AGameController::ventButtonImage);
    t.Field("killFlashTemplate", &AGameController::killFlashTemplate);
    t.Field("introImpostor", &AGameController::introImpostor);
    t.Field("introCrewmate", &AGameController::introCrewmate);
    t.Field("introOverlay", &AGameController::introOverlay);
    t.Field("impostorText", &AGameController::impostorText);
    t.Field("crewmateText", &AGameController::crewmateText);
    t.Field("belowCrewmateCover", &AGameController::belowCrewmateCover);
    t.Field("introClip", &AGameController::introClip);
    t.Field("lightBackImpostor", &AGameController::lightBackImpostor);
    t.Field("lightBackCrewmate", &AGameController::lightBackCrewmate);
    t.Field("playerPreview", &AGameController::playerPreview);
    t.Field("playerPreviewTemplate", &AGameController::playerPreviewTemplate);
    t.Field("playerLine", &AGameController::playerLine);
    t.Field("report", &AGameController::report);
    t.Field("reportBodyImage", &AGameController::reportBodyImage);
    t.Field("callEmergency", &AGameController::callEmergency);
    t.Field("meetingCallerImage", &AGameController::meetingCallerImage);
    t.Field("meetingCallerHandImage", &AGameController::meetingCallerHandImage);
    t.Field("callEmergencyClip", &AGameController::callEmergencyClip);
    t.Field("chat", &AGameController::chat);
    t.Field("chatContent", &AGameController::chatContent);
    t.Field("voteItems", &AGameController::voteItems);
    t.Field("skipVoteOk", &AGameController::skipVoteOk);
    t.Field("skipVoteCancel", &AGameController::skipVoteCancel);
    t.Field("voteTimeText", &AGameController::voteTimeText);
    t.Field("smallAvatarTemplate", &AGameController::smallAvatarTemplate);
    t.Field("skipResultTr", &AGameController::skipResultTr);
    t.Field("afterVote", &AGameController::afterVote);
    t.Field("afterVoteMessageText", &AGameController::afterVoteMessageText);
    t.Field("afterVoteBelowText", &AGameController::afterVoteBelowText);
    t.Field("afterVotePlayerImage", &AGameController::afterVotePlayerImage);
    t.Field("endScreen", &AGameController::endScreen);
    t.Field("victory", &AGameController::victory);
    t.Field("defeat", &AGameController::defeat);
    t.Field("endOverlay", &AGameController::endOverlay);
    t.Field("victoryLightBack", &AGameController::victoryLightBack);
    t.Field("defeatLightBack", &AGameController::defeatLightBack);
    t.Field("defeatPlayerImage", &AGameController::defeatPlayerImage);
    t.Field("victoryPlayerPreview", &AGameController::victoryPlayerPreview);
    t.Field("gameOverlay", &AGameController::gameOverlay);
    t.Field("rateDialog", &AGameController::rateDialog);
    t.Field("sharedData", &AGameController::sharedData);
    // Run-time state: the scene leaves it empty; the driver and the tests read it.
    t.Static("instance", &AGameController::instance);
    t.Field("player", &AGameController::player);
    t.Field("playerAIs", &AGameController::playerAIs);
    t.Field("deadAIs", &AGameController::deadAIs);
    t.Field("activePlayers", &AGameController::activePlayers);
    t.Field("vents", &AGameController::vents);
    t.Field("startingPoints", &AGameController::startingPoints);
    t.Field("discussing", &AGameController::discussing);
    t.Field("gameCompleted", &AGameController::gameCompleted);
    t.Field("numPlayers", &AGameController::numPlayers);
    t.Field("killCoolDown", &AGameController::killCoolDown);
    t.Property("KillCoolDown", &AGameController::GetKillCoolDown, &AGameController::SetKillCoolDown);
    t.Field("victim", &AGameController::victim);
    t.Field("deadBody", &AGameController::deadBody);
    t.Field("vent", &AGameController::vent);
    t.Field("voteResult", &AGameController::voteResult);
    t.Field("skipVoted", &AGameController::skipVoted);
    t.Field("voteTimer", &AGameController::voteTimer);
    t.Field("selfReportTimes", &AGameController::selfReportTimes);
    t.Property("initialized", &AGameController::IsInitialized);
    t.Method("InitGame", &AGameController::InitGame);
    t.Method("StartKillTimer", &AGameController::StartKillTimer);
    t.Method("ObserveVenting", &AGameController::ObserveVenting);
}
