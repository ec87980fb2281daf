// A scene of the real game for the benchmarks, past its first seconds: the store set to a match of
// ten characters, the engine on the game's own content and a headless backend running its frames.
#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "roster/APrefs.h"

struct RunningScene {
    struct Settings {
        Settings() {
            Log::SetQuiet(true);
            Store::Open("/tmp/tricksters-bench");
            APrefs::SetNumPlayers(10);
        }
        ~Settings() { Store::Close(); }
    } settings;  // first: the engine below starts on these
    Engine engine{{TRICKSTERS_SOURCE_CONTENT, 7}};
    HeadlessBackend backend{engine, {}};

    explicit RunningScene(int scene, long frames = 300) {
        engine.LoadSceneList();
        engine.StartWithScene(scene);
        backend.RunFrames(frames);
    }
};
