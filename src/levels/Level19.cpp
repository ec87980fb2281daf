/*
 * The tap count doubles as the index of the next colour, so each tap tints whichever renderers are
 * set and then moves the count on.
 */
#include "levels/Level19.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

void Level19::OnStart() {
    if (colors.size() < 3) Log::Error("Level19: ", colors.size(), " colours, but the three taps need three");
}

void Level19::OnClick() {
    if (numClick >= static_cast<int>(colors.size())) return;
    const Color& c = colors[numClick];
    if (smoke) smoke->color = c;
    if (cigHead) cigHead->color = c;
    ++numClick;
    // Tested for equality, so with more than three colours later taps go on tinting without
    // answering again.
    if (numClick == 3) RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level19) {
    t.Base<Component>();
    t.Field("smoke", &Level19::smoke);
    t.Field("cigHead", &Level19::cigHead);
    t.Field("colors", &Level19::colors);
    t.Field("numClick", &Level19::numClick);
    t.Method("OnClick", &Level19::OnClick);
}
