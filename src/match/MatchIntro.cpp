/*
 * Run shows one of two openings, chosen by APrefs::GetImpostorMode, and ends by calling InitGame
 * on the controller it was given. The tweens start at once, while two delayed callbacks do the
 * rest: one darkens the overlay again, the other hides the intro and hands over. Their times must
 * stay in step, since nothing else links them. Both openings read GameState::playerDatas, so the
 * roster has to be filled before Run; an empty one leaves the impostor figure as it is and the
 * crew line-up without figures.
 */
#include "match/MatchIntro.h"

#include <algorithm>

#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/PlayerPreview.h"
#include "match/AGameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "roster/APrefs.h"

namespace {

constexpr float INTRO_FADE_IN = 1.5f;
constexpr float INTRO_SLIDE = 1.5f;
constexpr float INTRO_TEXT_DROP = 50;
constexpr float IMPOSTOR_LIGHT_SCALE = 8;
constexpr float CREWMATE_LIGHT_SCALE = 16;
// The closing fade starts at 3.0 and lasts 0.5, so it ends at 3.5, exactly INTRO_SECONDS. Change
// one of the three and the intro vanishes before the screen is fully covered, or lingers behind
// it.
constexpr float INTRO_FADE_OUT_AT = 3.0f;
constexpr float INTRO_FADE_OUT = 0.5f;

// The target is worked out from the position at the time of the call, so the object must already
// stand at its layout position.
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

MatchIntro::LineupPlace MatchIntro::LineupPlaceAt(int i) {
    // Pairs fan out to both sides and step back: x grows by 120, 105, 90, 75, 60, y by 15, and the
    // figures shrink by 0.04 per pair, so the line-up reads as a crowd seen from the front.
    static constexpr float PAIR_X[] = {0, 120, 225, 315, 390, 450};
    // Place 0 is alone in the middle, then two places share each pair: 1 and 2 give pair 1, 9 and
    // 10 give pair 5. The clamp keeps the index inside PAIR_X. Place 3, for example, is pair 2 on
    // the right: x 225, y 30, scale 0.42 with x mirrored to -0.42.
    int pair = (std::clamp(i, 0, LINEUP_PLACES - 1) + 1) / 2;
    float side = (i % 2 == 0) ? -1.0f : 1.0f;  // odd places to the right, even ones to the left
    float x = (i == 0) ? 0.0f : side * PAIR_X[pair];
    float y = 15.0f * pair;
    float s = 0.5f - 0.04f * pair;
    float mirror = (i % 2 == 1) ? -1.0f : 1.0f;  // odd places face the other way
    return {Vec3{x, y, 0}, Vec3{mirror * s, s, 1}};
}

void MatchIntro::Run(AGameController* game) {
    // The last callback runs seconds later, so it holds a handle it can test instead of the raw
    // pointer; a controller gone by then is not called.
    Handle<AGameController> owner(game);
    bool impostorMode = APrefs::GetImpostorMode();
    shownIntro = impostorMode ? introImpostor : introCrewmate;
    SetActiveIfSet(introImpostor, impostorMode);
    SetActiveIfSet(introCrewmate, !impostorMode);
    // The intro was hidden at the scene's first layout; its texts slide from where it puts them.
    UiLayout::Rebuild();

    if (introOverlay) {
        ShowObjectOf(introOverlay, true);
        DoFade(introOverlay.Get(), 0, INTRO_FADE_IN);
    }
    if (impostorMode)
        ShowImpostorIntro();
    else
        ShowCrewmateIntro();

    if (!introClip.empty()) {
        if (auto* source = GetComponent<AudioSource>())
            source->PlayOneShot(introClip);
        else
            Log::Warn("match: the controller has no AudioSource for the intro sound");
    }

    Invoke(
        [this] {
            if (introOverlay) DoFade(introOverlay.Get(), 1, INTRO_FADE_OUT);
        },
        INTRO_FADE_OUT_AT);
    // The intro is hidden only after the overlay has turned opaque, so the switch to the map is
    // not seen.
    Invoke(
        [this, owner] {
            SetActiveIfSet(shownIntro, false);
            ShowObjectOf(introOverlay, false);
            if (owner) owner->InitGame();
        },
        INTRO_SECONDS);
}

void MatchIntro::ShowImpostorIntro() {
    if (playerPreview && !GameState::playerDatas.empty()) {
        playerPreview->SetColor(GameState::playerDatas[0].colorIndex);
        playerPreview->SetHat(GameState::playerDatas[0].hatIndex);
    }
    if (impostorText) DropLocalY(impostorText.Get(), INTRO_TEXT_DROP, INTRO_SLIDE);
    if (lightBackImpostor) StretchX(lightBackImpostor.Get(), IMPOSTOR_LIGHT_SCALE, INTRO_SLIDE);
}

void MatchIntro::ShowCrewmateIntro() {
    if (crewmateText) DropLocalY(crewmateText.Get(), INTRO_TEXT_DROP, INTRO_SLIDE);
    if (belowCrewmateCover) DoFade(belowCrewmateCover.Get(), 0, INTRO_SLIDE).SetEase(Ease::OutSine);
    if (lightBackCrewmate) StretchX(lightBackCrewmate.Get(), CREWMATE_LIGHT_SCALE, INTRO_SLIDE);
    // Without a parent or a template the text, cover and light still play; just the figures are
    // left out.
    if (!playerLine || playerPreviewTemplate.empty()) return;

    Engine* engine = Engine::Current();
    // PAIR_X has places for 11 figures, so roster entries beyond that are not shown.
    int count = std::min(static_cast<int>(GameState::playerDatas.size()), LINEUP_PLACES);
    for (int i = 0; i < count; ++i) {
        GameObject* object = engine->Instantiate(playerPreviewTemplate, playerLine.Get());
        auto* preview = object ? object->GetComponent<PlayerPreview>() : nullptr;
        // Every figure comes from the same template, so the first failure ends the loop instead of
        // logging the same error for each entry.
        if (!preview) {
            Log::Error("match: the template \"", playerPreviewTemplate, "\" gives no PlayerPreview");
            return;
        }
        preview->sharedData = Game() ? Game()->sharedData : Handle<SharedData>();
        LineupPlace place = LineupPlaceAt(i);
        object->localPosition = place.position;
        object->localScale = place.scale;
        object->SetAsFirstSibling();  // each later figure stands behind the earlier ones
        preview->SetColor(GameState::playerDatas[i].colorIndex);
        preview->SetHat(GameState::playerDatas[i].hatIndex);
    }
}

AGameController* MatchIntro::Game() const {
    return AGameController::instance.Get();
}

DECLARE_COMPONENT(MatchIntro) {
    t.Base<Component>();
    t.Field("introImpostor", &MatchIntro::introImpostor);
    t.Field("introCrewmate", &MatchIntro::introCrewmate);
    t.Field("introOverlay", &MatchIntro::introOverlay);
    t.Field("impostorText", &MatchIntro::impostorText);
    t.Field("crewmateText", &MatchIntro::crewmateText);
    t.Field("belowCrewmateCover", &MatchIntro::belowCrewmateCover);
    t.Field("introClip", &MatchIntro::introClip);
    t.Field("lightBackImpostor", &MatchIntro::lightBackImpostor);
    t.Field("lightBackCrewmate", &MatchIntro::lightBackCrewmate);
    t.Field("playerPreview", &MatchIntro::playerPreview);
    t.Field("playerPreviewTemplate", &MatchIntro::playerPreviewTemplate);
    t.Field("playerLine", &MatchIntro::playerLine);
}
