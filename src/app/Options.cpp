/*
 * Turns the command line into an options record, or into a help request or an error message for
 * the caller to show. A first pass looks for help alone; the main loop then splits each argument
 * into a name and a value, checks the value and stores it. Rules that join several options are
 * checked after the loop, and the directory defaults are filled in last. Parsing stops at the
 * first error, and nothing is printed here.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/store/Store.h"

namespace {

// The help text and the error message both write this limit as 42, so they have to change along
// with it.
constexpr int LANGUAGE_LAST = Input::LANGUAGE_UNKNOWN;
// Applies to each side separately. The error message for --window repeats the number as text.
constexpr int WINDOW_MAX = 16384;
// An hour of play at 60 frames per second: enough for any smoke run, and a typo of a few more
// digits is caught instead of leaving a window open for days.
constexpr long FRAMES_MAX = 216000;

// Whole-text numbers only, without the locale: "12abc", " 12" and "" are all refused.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    // On false the output may still have changed: "12abc" stores 12 and is then refused because
    // the parse stopped before the end. Callers must not use the value after a failure.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ReadWindow(const std::string& text, int& w, int& h) {
    // Splits at the first x: "1280x720" gives 1280 and 720. A second one is refused, since "720x2"
    // is not a whole number, and so is "x720", whose width is empty.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ReadNumber(text.substr(0, x), w) && ReadNumber(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
           w <= WINDOW_MAX && h <= WINDOW_MAX;
}

// The quotes keep an empty value or one with spaces visible in an error message.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string DefaultContentDir() {
    // The error code picks the overload that does not throw, so a path that cannot be examined
    // counts as no directory.
    std::error_code ec;
    if (std::filesystem::is_directory(TRICKSTERS_SOURCE_CONTENT, ec)) return TRICKSTERS_SOURCE_CONTENT;
    // Returned without a check that it exists; only a directory given with --content is checked
    // during parsing.
    return TRICKSTERS_INSTALL_CONTENT;
}

std::string DefaultDataDir() {
    return Store::DefaultDataDir();
}

// The bracketed directories and the language are worked out at each call, so they show what this
// machine would use. The other defaults and limits are plain text and must be kept in step with
// the parser by hand.
std::string OptionsHelp() {
    std::ostringstream out;
    out << "Usage: tricksters [OPTIONS]\n"
           "\n"
           "  --help                   show this text\n"
           "  --content DIR            the game's content ["
        << DefaultContentDir()
        << "]\n"
           "  --data-dir DIR           where the store and the logs live ["
        << DefaultDataDir()
        << "]\n"
           "  --headless               run without a window, at a fixed 60 frames per second\n"
           "  --drive FILE             with --headless: read automation commands, one JSON line each,\n"
           "                           from FILE (\"-\" for standard input) [none]\n"
           "  --frames N               without --drive: run N frames (0 to 216000), then stop, in\n"
           "                           the window or headless [until the game quits]\n"
           "  --seed N                 the random seed [0]\n"
           "  --scene N                the first scene [0]\n"
           "  --clock EPOCH_SECONDS    the device's local wall clock at start, seconds since\n"
           "                           1970-01-01 00:00:00 local time [the real clock]\n"
           "  --device desktop|handheld  the kind of device to be [desktop]\n"
           "  --language N             the system language number, 0 to 42 [from the locale: "
        << Input::LanguageFromEnvironment()
        << "]\n"
           "  --window WxH             the window size in pixels [the scene's reference resolution]\n"
           "  --frame-times FILE       write each frame's work time to FILE, one line a frame:\n"
           "                           frame, scene index, milliseconds [none]\n"
           "  --autoplay               the game plays itself: from the home screen through the\n"
           "                           lobby into a match the autopilot plays, in the window or\n"
           "                           headless, with or without --drive [off]\n"
           "  --autoplay-replay on|off with --autoplay: press replay on the end screen, so match\n"
           "                           follows match [on]\n"
           "  --setting NAME=VALUE     replace the entry NAME of the content's settings.json for\n"
           "                           this run (a web address, a time-out); repeatable [none]\n";
    return out.str();
}

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options& o = result.options;
    // Returns a copy of the result, so "return fail(...)" ends the parse at once. Options read
    // before the error stay in that copy, so a caller has to look at the status before using them.
    auto fail = [&](std::string message) {
        result.status = OptionsResult::Status::Error;
        result.error = std::move(message);
        return result;
    };
    // Help wins over everything, even over a bad argument before it or when it stands where a
    // value belongs. This pass is also the one place that accepts "-h": the loop below refuses
    // names without two dashes.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            result.status = OptionsResult::Status::Help;
            return result;
        }

    // Needed because a value alone cannot tell whether its option was given: "--frames 0" is
    // legal, and "--autoplay-replay on" repeats the default.
    bool contentGiven = false, dataDirGiven = false, framesGiven = false, replayGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind("--", 0) != 0) return fail("unexpected argument " + Quoted(name) + " (see --help)");
        // Only the first "=" separates: "--setting=a=b" becomes the name "--setting" and the value
        // "a=b", which is split again further down.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--headless" || name == "--autoplay") {
            // An empty value counts as a value too, so "--headless=" is refused as well.
            if (inlineValue) return fail(name + " takes no value");
            (name == "--headless" ? o.headless : o.autoplay) = true;
            continue;
        }
        // Each option with a value stands both here and in the chain below. One missing here is
        // refused as unknown; one missing below would take its value and silently ignore it.
        static const char* const VALUED[] = {"--content",  "--data-dir", "--drive",       "--frames",
                                             "--seed",     "--scene",    "--clock",       "--device",
                                             "--language", "--window",   "--frame-times", "--autoplay-replay",
                                             "--setting"};
        // Tested before the value is fetched, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (std::find(std::begin(VALUED), std::end(VALUED), name) == std::end(VALUED))
            return fail("unknown option " + name + " (see --help)");
        // An inline value wins, even an empty one, as in "--data-dir=". Otherwise the next
        // argument is taken as it stands, even if it begins with dashes, and the step of i keeps
        // it from being read as an option.
        std::string value;
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return fail(name + " needs a value");

        if (name == "--setting") {
            size_t eq = value.find('=');
            // The name must not be empty but the value may be, so "NAME=" sets an empty text.
            // Repeated settings are appended in the order given.
            if (eq == std::string::npos || eq == 0)
                return fail("--setting: expected NAME=VALUE, got " + Quoted(value));
            o.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (name == "--content") {
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec))
                return fail("--content: there is no directory " + Quoted(value));
            o.contentDir = value;
            contentGiven = true;
        } else if (name == "--data-dir") {
            // Only emptiness is refused; unlike --content, the directory need not exist yet.
            if (value.empty()) return fail("--data-dir: expected a directory");
            o.dataDir = value;
            dataDirGiven = true;
        } else if (name == "--drive") {
            if (value.empty()) return fail("--drive: expected a file, or \"-\" for standard input");
            o.driveFile = value;
        } else if (name == "--frames") {
            if (!ReadNumber(value, o.frames) || o.frames < 0 || o.frames > FRAMES_MAX)
                return fail("--frames: expected a whole number of frames from 0 to " +
                            std::to_string(FRAMES_MAX) + ", got " + Quoted(value));
            framesGiven = true;
        } else if (name == "--seed") {
            if (!ReadNumber(value, o.seed))
                return fail("--seed: expected a whole number (0 or more), got " + Quoted(value));
        } else if (name == "--scene") {
            if (!ReadNumber(value, o.scene) || o.scene < 0)
                return fail("--scene: expected a scene number (0 or more), got " + Quoted(value));
        } else if (name == "--clock") {
            double seconds = 0;
            // The number parser also accepts "inf" and "nan" for a double, hence the extra test.
            // Negative and fractional seconds pass.
            if (!ReadNumber(value, seconds) || !std::isfinite(seconds))
                return fail("--clock: expected seconds since 1970-01-01 00:00:00, got " + Quoted(value));
            o.clock = seconds;
        } else if (name == "--device") {
            if (value == "desktop")
                o.device = DeviceType::Desktop;
            else if (value == "handheld")
                o.device = DeviceType::Handheld;
            else
                return fail("--device: expected desktop or handheld, got " + Quoted(value));
        } else if (name == "--language") {
            // Read into a local first, so a refused number never reaches the options.
            int language = -1;
            if (!ReadNumber(value, language) || language < 0 || language > LANGUAGE_LAST)
                return fail("--language: expected a system language number from 0 to 42, got " +
                            Quoted(value));
            o.language = language;
        } else if (name == "--frame-times") {
            if (value.empty()) return fail("--frame-times: expected a file to write");
            o.frameTimesFile = value;
        } else if (name == "--autoplay-replay") {
            if (value != "on" && value != "off")
                return fail("--autoplay-replay: expected on or off, got " + Quoted(value));
            o.autoplayReplay = value == "on";
            replayGiven = true;
        } else if (name == "--window") {
            if (!ReadWindow(value, o.windowWidth, o.windowHeight))
                return fail("--window: expected a size like 1280x720 (1 to 16384 pixels each way), got " +
                            Quoted(value));
        }
    }

    // Checked after the loop so that the order of the options does not matter: "--drive FILE
    // --headless" is as good as the reverse. A non-empty file name proves that --drive was given,
    // because an empty one was refused above.
    if (!o.driveFile.empty() && !o.headless) return fail("--drive only works with --headless");
    if (framesGiven && !o.driveFile.empty())
        return fail("--frames and --drive do not go together: the driver runs the frames");
    if (replayGiven && !o.autoplay) return fail("--autoplay-replay only works with --autoplay");
    // Defaults are filled in only once the checks above have passed, so a result with an error or
    // a help request can lack them.
    if (!contentGiven) o.contentDir = DefaultContentDir();
    if (!dataDirGiven) o.dataDir = DefaultDataDir();
    return result;
}

OptionsResult ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because the first entry is the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}
