// Tricksters: reads the command line, opens the player's store, starts the first scene and hands
// the loop to the window, or to the headless backend (alone, or steered by the automation driver).
#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "autopilot/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Driver.h"
#include "platform/backend/FrameTimeLog.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Http.h"
#include "platform/services/WebPages.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace {

// Returned for a command line that does not parse and for a --drive or --frame-times file that
// cannot be opened.
constexpr int EXIT_BAD_OPTIONS = 2;
constexpr int EXIT_FAILED = 1;

// The first scene has started; the run's exit code is the game's quit code (or the driver's).
int RunHeadless(Engine& engine, const Options& options, std::istream* script) {
    HeadlessBackend backend(engine, {options.windowWidth, options.windowHeight});
    if (!engine.StartWithScene(options.scene)) return EXIT_FAILED;
    if (!script) {
        backend.RunUntilQuit(options.frames);
        return engine.QuitCode();
    }
    Driver driver(engine, backend, *script, std::cout);
    return driver.Run();
}

int RunWindow(Engine& engine, const Options& options) {
    SdlBackend backend(engine, {options.windowWidth, options.windowHeight});
    // The window is opened before the scene starts, so a machine without a display fails here with
    // no scene begun.
    if (!backend.Open()) {
        Log::Error("there is no window to play in; --headless runs the game without one");
        return EXIT_FAILED;
    }
    if (!engine.StartWithScene(options.scene)) return EXIT_FAILED;
    int code = backend.Run(options.frames);
    Audio::Shutdown();  // before the backend shuts SDL down
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and bad options return before a service is opened, so these early exits have nothing to
    // shut down.
    OptionsResult parsed = ParseOptions(argc, argv);
    if (parsed.status == OptionsResult::Status::Help) {
        std::cout << OptionsHelp();
        return 0;
    }
    if (parsed.status == OptionsResult::Status::Error) {
        std::cerr << "tricksters: " << parsed.error << "\n";
        return EXIT_BAD_OPTIONS;
    }
    const Options& options = parsed.options;

    // Declared out here because script may point to it and the driver reads through that pointer
    // until the run ends; inside the branch the stream would be closed too soon.
    std::ifstream scriptFile;
    std::istream* script = nullptr;
    // A single dash reads the script from standard input; an empty name leaves the pointer null,
    // which RunHeadless takes as a run without a driver.
    if (options.driveFile == "-") {
        script = &std::cin;
    } else if (!options.driveFile.empty()) {
        scriptFile.open(options.driveFile);
        if (!scriptFile) {
            std::cerr << "tricksters: --drive: cannot read " << options.driveFile << "\n";
            return EXIT_BAD_OPTIONS;
        }
        script = &scriptFile;
    }

    if (!options.frameTimesFile.empty() && !FrameTimeLog::Open(options.frameTimesFile)) {
        std::cerr << "tricksters: --frame-times: cannot write " << options.frameTimesFile << "\n";
        return EXIT_BAD_OPTIONS;
    }

    if (!Store::Open(options.dataDir))
        Log::Warn("the store in ", options.dataDir, " is not open; playing on defaults");
    if (options.clock) WallClock::Set(*options.clock);
    Analytics::Open(options.dataDir);
    GameSettings::Load(options.contentDir);
    // Applied after Load, so that loading cannot replace the values given on the command line.
    for (const auto& [name, value] : options.settings) GameSettings::Override(name, value);
    WebPages::SetHeadless(options.headless);
    Audio::Init(options.contentDir, options.headless, options.dataDir + "/cache/sounds");
    Input::SetDeviceType(options.device);
    if (options.language) Input::SetSystemLanguage(*options.language);

    // Stays at failure when the scene list does not load; the services below are still shut down
    // in that case.
    int code = EXIT_FAILED;
    {
        // The block ends the engine's life before the shutdowns below, so objects destroyed with
        // it can still reach the sound, the network and the store.
        Engine engine({options.contentDir, options.seed});
        if (options.autoplay) Autoplay::Install(engine, {options.autoplayReplay});
        if (!engine.LoadSceneList())
            Log::Error("there is no game content in ", options.contentDir, " (see --content)");
        else
            code = options.headless ? RunHeadless(engine, options, script) : RunWindow(engine, options);
    }
    // A windowed run whose loop has ended has already made this call in RunWindow, so it has to
    // bear repeating; headless runs and early failures depend on this one.
    Audio::Shutdown();
    Http::Shutdown();
    Store::Close();
    FrameTimeLog::Close();
    return code;
}
