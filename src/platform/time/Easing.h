// Easing curves of the game's tweens. The default, when a tween names none, is OutQuad: it starts
// briskly and settles softly, which suits the game's slides and pops.
#pragma once

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InBack,
    OutBack,
    InOutBack
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;
constexpr float BACK_OVERSHOOT = 1.70158f;

// Maps linear progress t in [0, 1] to eased progress; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
