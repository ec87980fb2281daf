// The game's command line. Every option has a default, so a bare `tricksters` opens the window on
// the home scene with the player's own data; the headless options make a run reproducible (seed,
// clock, device, language and window fixed from outside).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

struct Options {
    std::string contentDir;
    std::string dataDir;
    bool headless = false;
    std::string driveFile;  // empty: no driver; "-": standard input
    uint64_t seed = 0;
    int scene = 0;
    std::optional<double> clock;  // the device's local wall clock at start, epoch seconds
    DeviceType device = DeviceType::Desktop;
    std::optional<int> language;  // a system-language number; unset: the input layer reads the locale
    int windowWidth = 0;          // 0 x 0: the scene's reference resolution
    int windowHeight = 0;
    long frames = -1;            // without a driver: frames to run, then quit; -1 until the game quits
    std::string frameTimesFile;  // empty: no frame-time log (a benchmark aid)
    bool autoplay = false;       // the game plays itself: home, lobby, a match by the autopilot
    bool autoplayReplay = true;  // with autoplay: replay from the end screen, match after match
    // Entries of content/settings.json overridden for this run (--setting NAME=VALUE), in order.
    std::vector<std::pair<std::string, std::string>> settings;
};

struct OptionsResult {
    enum class Status { Run, Help, Error };
    Status status = Status::Run;
    Options options;
    std::string error;  // for Error: what was wrong, naming the option
};

// Parses the arguments after the program name. Both "--seed 3" and "--seed=3" are accepted.
OptionsResult ParseOptions(const std::vector<std::string>& args);
OptionsResult ParseOptions(int argc, const char* const* argv);

// The --help text: every option with its default as this run would see it.
std::string OptionsHelp();

// Where the content is when --content is not given: the source tree's own when it exists (a build
// that runs in place), else the installed copy.
std::string DefaultContentDir();
std::string DefaultDataDir();
