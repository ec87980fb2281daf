// Constants shared by the match.
#pragma once

struct Const {
    static constexpr float VISION = 2.3f;                  // how far a character sees
    static constexpr float KILL_DISTANCE = 1.5f;           // kill range
    static constexpr float STARTING_CIRCLE_RADIUS = 1.6f;  // the seat circle around the table
    static constexpr int ASK_RATE_PERIOD = 10800;          // seconds between two rating prompts
    static constexpr int ASK_RATE_AI_LEFT = 3;             // prompt only when at most this many crew are left
};
