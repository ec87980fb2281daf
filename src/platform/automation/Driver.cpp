/*
 * Runs a game under the control of JSON commands. Run reads lines, ExecuteLine parses them, and
 * Execute finds the command by name and makes sure that the answer is an object. The command
 * methods check their arguments before they act, then queue input, advance the game through
 * RunFrames, or reach into its objects through DriverTargets. Queued input needs a later frame to
 * take effect, so the order of input and frame commands matters. The finished flag ends the loop,
 * while the registered logs and commands are static and shared by all drivers in the process.
 */
#include "platform/automation/Driver.h"

#include <algorithm>
#include <istream>
#include <map>
#include <ostream>

#include "platform/automation/DriverCommon.h"
#include "platform/automation/DriverSeams.h"
#include "platform/automation/DriverTarget.h"
#include "platform/automation/DriverValues.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

using DriverCommon::Fail;

namespace {

// A static inside a function is built on first use, so a log can be registered even while other
// globals are still being initialised.
std::map<std::string, Driver::LogSource>& Logs() {
    static std::map<std::string, Driver::LogSource> logs;
    return logs;
}
std::map<std::string, Driver::CommandHandler>& Handlers() {
    static std::map<std::string, Driver::CommandHandler> handlers;
    return handlers;
}

// Commands of subsystems that plug in later; until they register, these answer that they are not there.
const char* const LATER[] = {"events", "sounds", "toasts", "urls", "ads", "net"};

// Lists the problems the log has kept; an entry that is not an error is reported as a warning.
Json ErrorsLog() {
    Json list = Json::array();
    for (const LogEntry& e : Log::Problems())
        list.push_back({{"frame", e.frame},
                        {"level", e.level == LogLevel::Error ? "error" : "warning"},
                        {"message", e.message}});
    return list;
}

}  // namespace

// The engine, backend and streams are held by reference and must outlive the driver.
Driver::Driver(Engine& e, HeadlessBackend& b, std::istream& i, std::ostream& o)
    : engine(e), backend(b), in(i), out(o) {
    InstallDriverSeams();
}

// Registering a name again replaces its source, and removing a name that was never registered does
// nothing.
void Driver::RegisterLog(const std::string& name, LogSource source) {
    if (source)
        Logs()[name] = std::move(source);
    else
        Logs().erase(name);
}

void Driver::RegisterCommand(const std::string& name, CommandHandler handler) {
    if (handler)
        Handlers()[name] = std::move(handler);
    else
        Handlers().erase(name);
}

// The names here win over registered ones, because Execute searches this table first.
const std::vector<std::pair<std::string, Driver::Command>>& Driver::Commands() {
    static const std::vector<std::pair<std::string, Command>> table = {
        {"frames", &Driver::Frames},   {"seconds", &Driver::Seconds},
        {"until", &Driver::Until},     {"pointer", &Driver::Pointer},
        {"tap", &Driver::Tap},         {"drag", &Driver::Drag},
        {"key", &Driver::Key},         {"text", &Driver::Text},
        {"wheel", &Driver::Wheel},     {"pick", &Driver::Pick},
        {"invoke", &Driver::Invoke},   {"get", &Driver::Get},
        {"set", &Driver::Set},         {"find", &Driver::Find},
        {"scene", &Driver::SceneInfo}, {"prefs", &Driver::PrefsCommand},
        {"clock", &Driver::Clock},     {"resize", &Driver::Resize},
        {"pause", &Driver::Pause},     {"resume", &Driver::Resume},
        {"hash", &Driver::Hash},       {"screenshot", &Driver::Screenshot},
        {"quit", &Driver::Quit},
    };
    return table;
}

// --- the loop ------------------------------------------------------------------------------------

int Driver::Run() {
    auto answer = [this](const Json& a) {
        // The indent of -1 keeps the answer on one line, since line breaks inside strings are
        // escaped. The replace handler swaps invalid UTF-8 for a replacement character, where the
        // default would throw and end the run. The flush lets a script wait for each answer before
        // it sends the next command.
        out << a.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        out.flush();
    };
    // This answer belongs to no command: a script whose game ends during startup still gets a last
    // line with "quit" in it.
    if (engine.QuitRequested()) {  // the game ended before the first command (its home scene is broken)
        answer({{"ok", true}, {"quit", true}});
        return engine.QuitCode();
    }
    std::string line;
    // The flag is tested before reading, so no further line is consumed once the last answer has
    // gone out.
    while (!finished && std::getline(in, line)) {
        if (std::optional<Json> a = ExecuteLine(line)) answer(*a);
    }
    // The quit command takes precedence over the engine's code; input that simply ends while the
    // game is running gives 0.
    return quitCommand ? 0 : engine.QuitRequested() ? engine.QuitCode() : 0;
}

std::optional<Json> Driver::ExecuteLine(const std::string& rawLine) {
    std::string line = rawLine;
    // getline removes only the newline, so a script with Windows line endings leaves a carriage
    // return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    Json command;
    std::string error;
    if (!JsonFile::Parse(line, command, error)) return Fail("malformed JSON: " + error);
    return Execute(command);
}

// Checks the command's shape, looks up its name, runs it and completes the answer. The tests
// before the lookup must stay in this order, as each relies on the one above: "cmd" can be looked
// for only in an object, and read only when it is a string.
Json Driver::Execute(const Json& c) {
    if (finished) return Fail("the run is over");
    if (!c.is_object()) return Fail("a command is a JSON object like {\"cmd\":\"frames\",\"n\":1}");
    if (!c.contains("cmd") || !c["cmd"].is_string()) return Fail("the command has no \"cmd\" name");
    const std::string name = c["cmd"].get<std::string>();
    Json answer;
    try {
        const Command* builtin = nullptr;
        for (auto& [n, fn] : Commands())
            if (n == name) builtin = &fn;
        // The search order decides who answers: built-in commands, "errors", registered logs,
        // registered commands, and last the names in LATER. A command registered as "ads"
        // therefore takes over from its placeholder, while one registered as "tap" would never be
        // reached.
        if (builtin) {
            answer = (this->**builtin)(c);
        } else if (name == "errors") {
            answer = {{"ok", true}, {"errors", ErrorsLog()}};
        } else if (auto log = Logs().find(name); log != Logs().end()) {
            answer = {{"ok", true}, {name, log->second()}};
        } else if (auto handler = Handlers().find(name); handler != Handlers().end()) {
            answer = handler->second(*this, c);
        } else if (std::find(std::begin(LATER), std::end(LATER), name) != std::end(LATER)) {
            answer = Fail("'" + name + "' is not available yet");
        } else {
            answer = Fail("unknown command '" + name + "'");
        }
    } catch (const std::exception& e) {
        // A bad value in a command must not end the run.
        answer = Fail(name + ": " + e.what());
    }
    // Setting a key below throws if the answer is, say, a list or a number, and that code is
    // outside the try block. Replacing such an answer here keeps a faulty handler from ending the
    // run.
    if (!answer.is_object()) answer = Fail(name + ": the command's handler gave no answer");
    // Catches a game that quit by itself while the command ran. Quit has already set both the flag
    // and the key, so its answer skips this.
    if (engine.QuitRequested() && !finished) {
        finished = true;
        answer["quit"] = true;
    }
    // The id comes back unchanged, whatever JSON type it has, so a script can match answers to
    // commands.
    if (c.contains("id")) answer["id"] = c["id"];
    return answer;
}

// A count of zero or less runs nothing. The engine is asked before each frame and `stop` after it,
// so `stop` also sees the frame in which the game quits, but is not asked about the state before
// the first frame.
long Driver::RunFrames(long maxFrames, const std::function<bool()>& stop) {
    maxFrames = std::min(maxFrames, DriverCommon::MAX_FRAMES);  // a registered command's last guard
    long ran = 0;
    while (ran < maxFrames && !engine.QuitRequested()) {
        backend.RunFrame();
        ++ran;
        if (stop && stop()) break;
    }
    return ran;
}

// The "quit" key is not set here; Execute adds it after the command returns.
Json Driver::FramesAnswer(long ran) const {
    return {{"ok", true}, {"frames", ran}};
}

// --- time ----------------------------------------------------------------------------------------

Json Driver::Frames(const Json& c) {
    long n;
    std::string error;
    // The key is required, but 0 is a valid count and answers with no frames run.
    if (!DriverCommon::ReadCount(c, "n", n, error)) return Fail(error);
    return FramesAnswer(RunFrames(n));
}

Json Driver::Seconds(const Json& c) {
    double s = -1;
    std::string error;
    // ReadDuration accepts an absent key and leaves its output alone, so a required duration needs
    // this test of its own.
    if (!c.contains("s")) return Fail("seconds needs \"s\"");
    if (!DriverCommon::ReadDuration(c, "s", s, error)) return Fail(error);
    return FramesAnswer(RunFrames(DriverValues::FramesFor(s)));
}

// Waits until a field compares as asked. The condition is checked once before any frame, so one
// that already holds answers with 0 frames. After that it is checked after each frame until it
// holds, the check fails, the game quits or the timeout runs out.
Json Driver::Until(const Json& c) {
    std::string error;
    if (!c.contains("target")) return Fail("until needs a \"target\"");
    if (!c.contains("field") || !c["field"].is_string()) return Fail("until needs a \"field\"");
    if (!c.contains("value")) return Fail("until needs a \"value\"");
    std::string op;
    if (!DriverCommon::ReadText(c, "op", "==", op, error)) return Fail(error);
    double timeout = 10, tolerance = 0;
    if (!DriverCommon::ReadDuration(c, "timeout", timeout, error)) return Fail(error);
    // ReadNumber fails on an absent key, unlike ReadDuration above, so the optional tolerance is
    // read only when given.
    if (c.contains("tolerance") && !DriverCommon::ReadNumber(c, "tolerance", tolerance, error))
        return Fail(error);
    const std::string field = c["field"].get<std::string>();
    const Json& expected = c["value"];

    // A target that does not resolve (yet) reads null, so a script can wait for an object to come or
    // go; a field the target lacks is a mistake in the script and fails at once.
    Json last;
    // The return value tells whether the comparison could be made, and `holds` tells how it came
    // out. The target is resolved afresh each time, because the object may appear, vanish or be
    // replaced between frames. The reason for an unresolved target goes into `missing` and is
    // dropped, as that case is not an error here.
    auto check = [&](bool& holds) {
        DriverTarget target;
        std::string missing;
        if (DriverTargets::Resolve(engine, c["target"], c, target, missing)) {
            if (!DriverTargets::Get(target, field, last, error)) return false;
        } else {
            last = nullptr;
        }
        return DriverValues::Compare(last, op, expected, tolerance, holds, error);
    };
    bool holds = false;
    if (!check(holds)) return Fail(error);
    long maxFrames = DriverValues::FramesFor(timeout), ran = 0;
    bool failed = false;
    if (!holds) {
        // A failed check has to stop the frames as well, or a mistake in the script would use up
        // the whole timeout.
        ran = RunFrames(maxFrames, [&] {
            if (!check(holds)) failed = true;
            return holds || failed;
        });
    }
    // The check went wrong after the wait had begun, so the answer still says how many frames the
    // game has moved on.
    if (failed) {
        Json a = Fail(error);
        a["frames"] = ran;
        return a;
    }
    if (holds) {
        Json a = FramesAnswer(ran);
        a["value"] = last;
        return a;
    }
    // Neither held nor failed, so the frames ran out or the game quit. The message and the "value"
    // key carry the last value read, which shows how far the game got: with the default timeout it
    // starts "timed out after 10.0 s".
    std::string why =
        engine.QuitRequested() ? "the game quit" : "timed out after " + Json(timeout).dump() + " s";
    Json a = Fail(why + ": " + field + " is " + last.dump() + ", not " + op + " " + expected.dump());
    a["frames"] = ran;
    a["value"] = last;
    return a;
}

// --- input ---------------------------------------------------------------------------------------

Json Driver::Pointer(const Json& c) {
    std::string error;
    Vec2 at;
    int finger;
    // A world position is turned into screen pixels here, with the camera as it stands when the
    // command is read.
    if (!DriverCommon::ReadPoint(c, at, error) || !DriverCommon::ReadFinger(c, finger, error))
        return Fail(error);
    std::string action;
    // Without an action the pointer moves. An unknown action is refused below before anything is
    // queued.
    if (!DriverCommon::ReadText(c, "action", "move", action, error)) return Fail(error);
    RawInputKind kind;
    if (action == "down")
        kind = RawInputKind::PointerDown;
    else if (action == "move")
        kind = RawInputKind::PointerMove;
    else if (action == "up")
        kind = RawInputKind::PointerUp;
    else
        return Fail("pointer \"action\" is \"down\", \"move\" or \"up\"");
    DriverCommon::PushPointer(kind, finger, at);
    return {{"ok", true}, {"screen", DriverValues::Vector(at)}};
}

// Presses, holds and releases at one screen point, which is worked out once: if the camera moves
// during the hold, the release still lands on the same pixel.
Json Driver::Tap(const Json& c) {
    std::string error;
    Vec2 at;
    int finger;
    if (!DriverCommon::ReadPoint(c, at, error) || !DriverCommon::ReadFinger(c, finger, error))
        return Fail(error);
    double hold = 0;
    if (!DriverCommon::ReadDuration(c, "s", hold, error)) return Fail(error);
    DriverCommon::PushPointer(RawInputKind::PointerDown, finger, at);
    // At least one frame separates press and release, even for a hold of 0, so the two are not
    // queued for the same frame. A hold of 15 frames answers 16, with the one after the release.
    long ran = RunFrames(std::max(1L, DriverValues::FramesFor(hold)));
    // Once the game has quit no more frames run, so a release would never be handled.
    if (!engine.QuitRequested()) {
        DriverCommon::PushPointer(RawInputKind::PointerUp, finger, at);
        ran += RunFrames(1);
    }
    Json a = FramesAnswer(ran);
    a["screen"] = DriverValues::Vector(at);
    return a;
}

// Presses at the first point, moves in equal steps with a frame for each, and releases at the
// second. Both points are converted to the screen before the first frame, so a camera that follows
// the drag does not bend its path.
Json Driver::Drag(const Json& c) {
    std::string error;
    Vec2 from, to;
    int finger;
    if (!DriverCommon::ReadPoint(c, "from", from, error) || !DriverCommon::ReadPoint(c, "to", to, error) ||
        !DriverCommon::ReadFinger(c, finger, error))
        return Fail(error);
    double s = 0.25;
    if (!DriverCommon::ReadDuration(c, "s", s, error)) return Fail(error);
    long steps = std::max(1L, DriverValues::FramesFor(s));
    DriverCommon::PushPointer(RawInputKind::PointerDown, finger, from);
    long ran = RunFrames(1);
    for (long i = 1; i <= steps && !engine.QuitRequested(); ++i) {
        // Counting from 1 makes the last step exactly 1, so the pointer reaches the end point
        // before the release. From (0, 0) to (100, 0) in 4 steps the moves are at 25, 50, 75 and
        // 100, and with press and release the answer is 6 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        DriverCommon::PushPointer(RawInputKind::PointerMove, finger, from + (to - from) * t);
        ran += RunFrames(1);
    }
    if (!engine.QuitRequested()) {
        DriverCommon::PushPointer(RawInputKind::PointerUp, finger, to);
        ran += RunFrames(1);
    }
    return FramesAnswer(ran);
}

Json Driver::Key(const Json& c) {
    if (!c.contains("key") || !c["key"].is_string()) return Fail("key needs a \"key\" name");
    std::string key;
    // The event carries the spelling that KeyName returns, so "escape" and "Escape" press the same
    // key.
    if (!DriverCommon::KeyName(c["key"].get<std::string>(), key))
        return Fail("unknown key '" + c["key"].get<std::string>() +
                    "' (Escape, Left, Right, Up, Down, Space, Return, Backspace, A..Z, 0..9)");
    std::string action, error;
    if (!DriverCommon::ReadText(c, "action", "tap", action, error)) return Fail(error);
    auto push = [&](bool down) {
        RawInputEvent e;
        e.kind = RawInputKind::Key;
        e.key = key;
        e.down = down;
        InputQueue::Push(e);
    };
    // A lone press or release runs no frame, which lets a script hold a key down across other
    // commands.
    if (action == "down" || action == "up") {
        push(action == "down");
        return {{"ok", true}};
    }
    if (action != "tap") return Fail("key \"action\" is \"down\", \"up\" or \"tap\"");
    push(true);
    // The frame between press and release keeps them apart, as in Tap; a full key tap therefore
    // answers 2 frames.
    long ran = RunFrames(1);
    if (!engine.QuitRequested()) {
        push(false);
        ran += RunFrames(1);
    }
    return FramesAnswer(ran);
}

// The whole string travels in a single event, and no frame runs here.
Json Driver::Text(const Json& c) {
    if (!c.contains("value") || !c["value"].is_string()) return Fail("text needs a \"value\" string");
    RawInputEvent e;
    e.kind = RawInputKind::Text;
    e.text = c["value"].get<std::string>();
    InputQueue::Push(e);
    return {{"ok", true}};
}

Json Driver::Wheel(const Json& c) {
    double delta;
    std::string error;
    // The range is checked on the double, before it is narrowed to a float for the event.
    if (!DriverCommon::ReadNumber(c, "delta", -DriverCommon::MAX_COORDINATE, DriverCommon::MAX_COORDINATE,
                                  delta, error))
        return Fail(error);
    RawInputEvent e;
    e.kind = RawInputKind::Wheel;
    e.wheel = static_cast<float>(delta);
    InputQueue::Push(e);
    return {{"ok", true}};
}

// Goes through the same queue as touches and keys, so the script must run a frame before the game
// can react to it.
Json Driver::Pause(const Json&) {
    RawInputEvent e;
    e.kind = RawInputKind::Pause;
    InputQueue::Push(e);
    return {{"ok", true}};
}

Json Driver::Resume(const Json&) {
    RawInputEvent e;
    e.kind = RawInputKind::Resume;
    InputQueue::Push(e);
    return {{"ok", true}};
}

// --- fields and handlers ---------------------------------------------------------------------------

Json Driver::Get(const Json& c) {
    DriverTarget target;
    std::string error;
    if (!c.contains("target")) return Fail("get needs a \"target\"");
    // Reading a field of another type with c.value below would throw, and the script would get the
    // library's message instead of this one.
    if (c.contains("field") && !c["field"].is_string())
        return Fail("\"field\" is a dotted path like \"player.isDead\"");
    if (!DriverTargets::Resolve(engine, c["target"], c, target, error)) return Fail(error);
    Json value;
    if (!DriverTargets::Get(target, c.value("field", std::string()), value, error)) return Fail(error);
    return {{"ok", true}, {"value", value}};
}

// Checks the command's shape before resolving the target, so an incomplete command changes
// nothing. A "value" of null counts as given, because only the key's presence is tested.
Json Driver::Set(const Json& c) {
    DriverTarget target;
    std::string error;
    if (!c.contains("target")) return Fail("set needs a \"target\"");
    if (!c.contains("field") || !c["field"].is_string()) return Fail("set needs a \"field\"");
    if (!c.contains("value")) return Fail("set needs a \"value\"");
    if (!DriverTargets::Resolve(engine, c["target"], c, target, error)) return Fail(error);
    const std::string field = c["field"].get<std::string>();
    if (!DriverTargets::Set(target, field, c["value"], error)) return Fail(field + ": " + error);
    Json a = {{"ok", true}};
    Json value;
    // The value as it now reads (a setter may clamp it); a write-only path answers without one.
    if (DriverTargets::Get(target, field, value, error)) a["value"] = value;
    return a;
}

Json Driver::Invoke(const Json& c) {
    DriverTarget target;
    std::string error;
    if (!c.contains("target")) return Fail("invoke needs a \"target\"");
    if (!c.contains("method") || !c["method"].is_string()) return Fail("invoke needs a \"method\"");
    // Stays empty when "args" is absent, so a method without parameters can be called without the
    // key.
    std::vector<Json> args;
    if (c.contains("args")) {
        if (!c["args"].is_array()) return Fail("\"args\" is a list");
        args.assign(c["args"].begin(), c["args"].end());
    }
    if (!DriverTargets::Resolve(engine, c["target"], c, target, error)) return Fail(error);
    Json result;
    if (!DriverTargets::Invoke(target, c["method"].get<std::string>(), args, result, error))
        return Fail(error);
    return {{"ok", true}, {"value", result}};
}

// --- the game's state ------------------------------------------------------------------------------

Json Driver::SceneInfo(const Json&) {
    return {{"ok", true}, {"index", engine.CurrentScene().index}, {"name", engine.CurrentScene().name}};
}

// Folds the game's state into one number. Each call takes the hash so far as its seed, so the
// order counts as well as the content: the services' roots come first, then the current scene's,
// then the time.
Json Driver::Hash(const Json&) {
    // Every registered field of every object, as the scene writer sees it, and the game time: two runs
    // that agree here agree on everything a scene file could say.
    uint64_t h = DriverValues::FNV_OFFSET;
    for (Scene* scene : {&engine.Services(), &engine.CurrentScene()})
        for (auto& root : scene->roots)
            h = DriverValues::Fnv1a(SceneBuilder::Serialize(root.get(), nullptr).dump(), h);
    h = DriverValues::Fnv1a(std::to_string(Time::now), h);
    return {{"ok", true}, {"hash", DriverValues::Hex64(h)}};
}

Json Driver::Resize(const Json& c) {
    long w, h;
    std::string error;
    const long most = DriverCommon::MAX_WINDOW_SIDE;
    if (!DriverCommon::ReadCount(c, "w", w, error, most) || !DriverCommon::ReadCount(c, "h", h, error, most))
        return Fail(error + " (window pixels)");
    // ReadCount lets 0 through, so the lower bound needs its own test.
    if (w < 1 || h < 1) return Fail("the window is at least 1 x 1");
    backend.Resize(static_cast<int>(w), static_cast<int>(h));
    // The size is read back from the backend, so the answer tells what it now reports, not what
    // was asked for.
    return {{"ok", true}, {"window", {backend.WindowWidth(), backend.WindowHeight()}}};
}

Json Driver::Screenshot(const Json& c) {
    if (!c.contains("file") || !c["file"].is_string()) return Fail("screenshot needs a \"file\"");
    std::string file = c["file"].get<std::string>();
    std::string why;
    // The backend's own reason is passed on, so the script can see why the file was not written.
    if (!backend.Screenshot(file, &why)) return Fail("could not write the screenshot " + file + ": " + why);
    return {{"ok", true}, {"file", file}};
}

Json Driver::Quit(const Json&) {
    engine.Quit(0);
    // Set here so that Execute leaves this answer alone and Run stops reading; the second flag
    // makes Run return 0.
    finished = true;
    quitCommand = true;
    return {{"ok", true}, {"quit", true}};
}
