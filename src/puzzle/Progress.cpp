/*
 * Reads and writes two level numbers in Prefs and derives from plain level arguments what the
 * selector shows. Nothing is cached here, and the lower bound is applied on reading only: a setter
 * passes its argument on unchanged.
 */
#include "puzzle/Progress.h"

#include "app/Prefs.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

int Progress::CurrentLevel() {
    int stored = Prefs::GetLevel();
    if (stored < 1) Log::Warn("progress: a stored current level of ", stored, " reads as 1");
    return AtLeastFirst(stored);
}

void Progress::SetCurrentLevel(int level) {
    Prefs::SetLevel(level);
}

// Level 1 is always open, whatever a damaged store says.
int Progress::UnlockedLevel() {
    int stored = Prefs::GetUnlockedLevel();
    if (stored < 1) Log::Warn("progress: a stored unlocked level of ", stored, " reads as 1");
    return AtLeastFirst(stored);
}

void Progress::SetUnlockedLevel(int level) {
    Prefs::SetUnlockedLevel(level);
}

LevelMark Progress::MarkOf(int level, int unlockedLevel) {
    if (level < unlockedLevel) return LevelMark::Solved;
    if (level == unlockedLevel) return LevelMark::Next;
    return LevelMark::Locked;
}

std::string Progress::LevelCaption(int level) {
    std::string digits = std::to_string(level);
    return level >= 1 && level <= 9 ? "0" + digits : digits;
}

int Progress::SpriteIndex(int level) {
    // The remainder of a negative number is negative in C++: level 0 gives -1, which becomes 5.
    // Levels 1 to 6 give 0 to 5, and level 7 gives 0 again.
    int index = (level - 1) % SPRITE_CYCLE;
    return index < 0 ? index + SPRITE_CYCLE : index;
}

Vec2 Progress::GridCellSize(float canvasWidth) {
    // A width of exactly 1000 is still divided, giving about 476.
    if (canvasWidth > WIDE_CANVAS) return {WIDE_CELL, WIDE_CELL};
    float side = canvasWidth / CELLS_PER_WIDTH;
    return {side, side};
}

DECLARE_STATICS(Progress) {
    t.StaticProperty("currentLevel", &Progress::CurrentLevel, &Progress::SetCurrentLevel);
    t.StaticProperty("unlockedLevel", &Progress::UnlockedLevel, &Progress::SetUnlockedLevel);
}
