// The home screen (scene 0): the doors to the match and to the puzzle mode, the start-up
// advertisement, and the back key that quits. Its handlers are bound to the screen's buttons.
#pragma once

#include "app/BaseController.h"

class HomeController : public BaseController {
public:
    static constexpr float STARTUP_AD_DELAY = 0.5f;
    static inline Handle<HomeController> instance;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnPlayClick();
    void OnCrewmateClick();
    void OnImpostorClick();
    void OnQuizmoClick();
    void OnOpenATip();
    void OnBuyClick();
};
