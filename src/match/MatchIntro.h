// The match's opening: the impostor or crew intro with its line-up, its light backs and its sound,
// then the hand-over to the coordinator, which puts the roster on the map and starts play.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class AGameController;
class Image;
class PlayerPreview;

class MatchIntro : public Component {
public:
    static constexpr int LINEUP_PLACES = 11;
    static constexpr float INTRO_SECONDS = 3.5f;

    Handle<GameObject> introImpostor, introCrewmate;
    Handle<Image> introOverlay;
    Handle<GameObject> impostorText, crewmateText;
    Handle<Image> belowCrewmateCover;
    std::string introClip;  // effect name, played on the controller's AudioSource
    Handle<GameObject> lightBackImpostor, lightBackCrewmate;
    Handle<PlayerPreview> playerPreview;
    std::string playerPreviewTemplate;
    Handle<GameObject> playerLine;

    // Place i of the crew intro line-up: local position and signed x scale (odd places mirrored).
    struct LineupPlace {
        Vec3 position;
        Vec3 scale;
    };
    static LineupPlace LineupPlaceAt(int i);

    // Plays the intro and calls the coordinator's InitGame at its end.
    void Run(AGameController* game);

private:
    void ShowImpostorIntro();
    void ShowCrewmateIntro();
    AGameController* Game() const;

    Handle<GameObject> shownIntro;
};
