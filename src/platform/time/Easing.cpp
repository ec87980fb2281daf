/*
 * Turns a tween's linear progress into eased progress by clamping the ends itself and passing the
 * values between to the tweeny curve that the enumerator selects.
 */
#include "platform/time/Easing.h"

#include <tweeny/easing.h>

float Evaluate(Ease ease, float t) {
    // Both ends return exact values, so rounding in a curve cannot leave a tween just short of its
    // target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // tweeny's curves are written as (position, start, end) and interpolate from start to end.
    auto run = [t](auto curve) { return curve.run(t, 0.0f, 1.0f); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return run(tweeny::easing::sinusoidalIn);
        case Ease::OutSine:
            return run(tweeny::easing::sinusoidalOut);
        case Ease::InOutSine:
            return run(tweeny::easing::sinusoidalInOut);
        case Ease::InQuad:
            // Halfway in time, t = 0.5, gives 0.25.
            return run(tweeny::easing::quadraticIn);
        case Ease::OutQuad:
            return run(tweeny::easing::quadraticOut);
        case Ease::InOutQuad:
            return run(tweeny::easing::quadraticInOut);
        case Ease::OutCubic:
            return run(tweeny::easing::cubicOut);
        case Ease::InBack:
            // The back curves leave [0, 1] on the way: this one dips below 0 first, so callers
            // must not assume a bounded result.
            return run(tweeny::easing::backIn);
        case Ease::OutBack:
            return run(tweeny::easing::backOut);
        case Ease::InOutBack:
            return run(tweeny::easing::backInOut);
    }
    // Reached only by a value cast from outside the enumerators; it then moves linearly.
    return t;
}
