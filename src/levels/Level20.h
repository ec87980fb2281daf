// The piggy bank that breaks only with exactly three coins inside. Every coin dropped in counts;
// taps on the pig count only while it holds three, and the third such tap swaps the whole pig for
// the broken one. The script never answers: what the broken pig reveals solves the level.
#pragma once

#include "platform/core/Component.h"

class Level20 : public Component {
public:
    Handle<GameObject> pig;        // the whole piggy bank
    Handle<GameObject> pigBroken;  // its pieces, hidden at first

    int numCoin = 0;
    int numClick = 0;

    void InsertCoin();
    void ClickThePig();
};
