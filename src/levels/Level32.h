// Level 32: hit the hamster with the hammer. The hammer is dragged; while it is dragged, Check lets
// the hamster see it coming (nearer than 0.8: it ducks and comes up at another hole). When the
// hammer is let go, Check2 strikes: nearer than 1 is a hit, anything else makes the hamster dodge.
// So the hammer has to be waiting where the hamster comes up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameObject;

class Level32 : public Component {
public:
    static constexpr float DUCK_DISTANCE = 0.8f;
    static constexpr float HIT_DISTANCE = 1.0f;

    Handle<GameObject> hammer;
    Handle<GameObject> hamster;  // carries the Hamster and its sprite renderer
    Handle<GameObject> hamsterHurt;

    void Check();
    void Check2();

private:
    bool Complete() const;
};
