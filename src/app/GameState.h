// What outlives a scene: the roster the lobby hands to the match, and whether the lobby's
// customization panel is open. Static, never instantiated.
#pragma once

#include <vector>

// One roster entry: entry 0 is the human, then the computer characters in lobby order.
struct PlayerData {
    int colorIndex = 0;
    int hatIndex = 0;
};

class GameState {
public:
    GameState() = delete;
    // Empty until the lobby's start button has been pressed once.
    static inline std::vector<PlayerData> playerDatas;
    static inline bool customizeOpenning = false;
};
