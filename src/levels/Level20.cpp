/*
 * Two counters drive the break: the coin count opens the pig to taps, and the tap count triggers
 * the swap of the two objects.
 */
#include "levels/Level20.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

void Level20::InsertCoin() {
    ++numCoin;
}

void Level20::ClickThePig() {
    // A fourth coin shuts taps out again; the limit on numClick makes the swap happen once.
    if (numCoin != 3 || numClick >= 3) return;
    ++numClick;
    if (numClick == 3) {
        if (pig) pig->SetActive(false);
        if (pigBroken) pigBroken->SetActive(true);
    }
}

DECLARE_COMPONENT(Level20) {
    t.Base<Component>();
    t.Field("pig", &Level20::pig);
    t.Field("pigBroken", &Level20::pigBroken);
    t.Field("numCoin", &Level20::numCoin);
    t.Field("numClick", &Level20::numClick);
    t.Method("InsertCoin", &Level20::InsertCoin);
    t.Method("ClickThePig", &Level20::ClickThePig);
}
