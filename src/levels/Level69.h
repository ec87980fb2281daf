// Level 69: a price is typed on a keypad and a piece of the scene is placed on the price tag. The
// digits fill the tag from the right, the newest one rightmost, as a till does; each filled place
// loses its underline. Three nines with the piece in its place are right, in either order: the
// last of the two completes the level. A fourth digit is always wrong: it is shown for a second,
// then the tag clears.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class DropCheckComplete;
class Label;

class Level69 : public Component {
public:
    static constexpr int32_t PLACES = 4;  // the digit places on the tag; the last one is always wrong
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    Handle<DropCheckComplete> dropCheck;    // the piece's drop check (it reports nothing itself)
    std::vector<Handle<Label>> texts;       // the digit places, newest first (rightmost first)
    std::vector<Handle<GameObject>> lines;  // the underline under each place, in the same order

    // --- run-time state ---
    std::vector<int32_t> numbers;  // the digits typed, oldest first
    bool playable = true;

    void OnStart() override;
    void OnClick(int32_t number);
    void CheckComplete();  // the piece has just reached its place

private:
    bool DigitsRight() const;
    void Restore();
    void ShowRight();
    bool broken = false;  // the level was given fewer places than the rule needs
};
