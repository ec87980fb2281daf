// The game's scenes, by number, and the way every change between them goes: through the fader.
// A change asked for while another is fading is dropped, so a double tap loads once.
#pragma once

enum SceneIndex { SCENE_HOME = 0, SCENE_LOBBY = 1, SCENE_MATCH = 2, SCENE_PUZZLE = 3 };

class SceneFlow {
public:
    static void Load(int index);
    static void Reload();
    static bool IsChanging();
};
