// The puzzle mode's progress as the settings store keeps it, and the rules the level selector
// draws from it. The current level is the level the puzzle scene shows; the unlocked level is the
// furthest one the player may play, and it only grows.
#pragma once

#include <string>

#include "platform/core/Math.h"

enum class LevelMark { Solved, Next, Locked };

class Progress {
public:
    Progress() = delete;

    static constexpr int TOTAL_LEVELS = 100;
    static constexpr int SPRITE_CYCLE = 6;  // button sprites repeat every six levels
    static constexpr float WIDE_CANVAS = 1000;
    static constexpr float WIDE_CELL = 500;
    static constexpr float CELLS_PER_WIDTH = 2.1f;

    // A stored level below 1 (a damaged store) reads as level 1; above TOTAL_LEVELS it is the
    // coming-soon state after the last level, and reads as it is.
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static int UnlockedLevel();
    static void SetUnlockedLevel(int level);
    static bool IsComingSoon(int level) { return level > TOTAL_LEVELS; }

    // Levels before the unlocked one are solved, the unlocked one is next, later ones are locked.
    static LevelMark MarkOf(int level, int unlockedLevel);
    static bool IsPlayable(int level, int unlockedLevel) {
        return MarkOf(level, unlockedLevel) != LevelMark::Locked;
    }
    // Two digits at least: 07, 10, 100.
    static std::string LevelCaption(int level);
    // The index into the six button sprites.
    static int SpriteIndex(int level);
    // The selector's grid cell for a root canvas `canvasWidth` reference pixels wide: two cells and a
    // little spacing across a narrow screen, a fixed size on a wide one.
    static Vec2 GridCellSize(float canvasWidth);

private:
    static int AtLeastFirst(int level) { return level < 1 ? 1 : level; }
};
