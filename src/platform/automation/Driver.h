// The automation driver (protocol v1): runs the real game without a window from a script of JSON
// commands, one per input line, and answers every command with exactly one JSON line on the output
// stream (flushed at once; logs stay on standard error). A malformed line, an unknown command or a
// failing one answers {"ok":false,"error":"..."} and the run goes on. docs/automation.md is the
// protocol's reference.
//
// Input commands only queue raw events for the next frame; commands that run frames answer how
// many ran and stop early when the game quits. When the game quits, by the quit command or by
// itself, the answer of that command carries "quit":true and is the last line.
//
// Later subsystems plug in without touching the dispatcher: a log the driver answers by name
// (RegisterLog: "events", "sounds", "toasts", "urls"), a whole command (RegisterCommand: "ads",
// "net", "match"), details of the objects `find` describes (RegisterFindDetail: "text", "alpha",
// "interactable", "state") and the defaults `prefs` answers for absent keys (RegisterStoreDefault).
// Until then those commands answer that they are not available yet.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/Registry.h"
#include "platform/store/Store.h"

class Engine;
class GameObject;
class HeadlessBackend;

class Driver {
public:
    Driver(Engine& engine, HeadlessBackend& backend, std::istream& in, std::ostream& out);

    // Answers commands until the input ends or the game quits; the process's exit code (the game's
    // quit code, 0 for the quit command or the end of the input).
    int Run();

    // One command and its answer, without the streams.
    Json Execute(const Json& command);
    // One input line and its answer; nothing for a blank line.
    std::optional<Json> ExecuteLine(const std::string& line);
    // The run is over: a quit command was answered or the game quit.
    bool Finished() const { return finished; }

    // Runs frames: at most `maxFrames`, fewer when the game quits or when `stop` (asked after each
    // frame) says so. Returns how many ran. Registered commands that wait use this.
    long RunFrames(long maxFrames, const std::function<bool()>& stop = {});

    // --- seams for subsystems ---
    // A log answered as {"ok":true,"NAME":[...]}: every entry since the start. An empty function removes it.
    using LogSource = std::function<Json()>;
    static void RegisterLog(const std::string& name, LogSource source);
    // A whole command; its answer is returned as is (frames run through RunFrames). Empty removes it.
    using CommandHandler = std::function<Json(Driver& driver, const Json& command)>;
    static void RegisterCommand(const std::string& name, CommandHandler handler);
    // Adds keys to an object's entry in a `find` answer, where they apply to it. Empty removes it.
    using FindDetail = std::function<void(const GameObject& object, Json& entry)>;
    static void RegisterFindDetail(const std::string& name, FindDetail detail);
    // The value `prefs` answers for an absent key that the game reads with a default (a settings
    // accessor's), stored as `type`. A null value removes it.
    static void RegisterStoreDefault(const std::string& key, StoredType type, Json value);

private:
    using Command = Json (Driver::*)(const Json&);
    static const std::vector<std::pair<std::string, Command>>& Commands();

    Json Frames(const Json& c);
    Json Seconds(const Json& c);
    Json Until(const Json& c);
    Json Pointer(const Json& c);
    Json Tap(const Json& c);
    Json Drag(const Json& c);
    Json Key(const Json& c);
    Json Text(const Json& c);
    Json Wheel(const Json& c);
    Json Pick(const Json& c);
    Json Invoke(const Json& c);
    Json Get(const Json& c);
    Json Set(const Json& c);
    Json Find(const Json& c);
    Json SceneInfo(const Json& c);
    Json PrefsCommand(const Json& c);
    Json Clock(const Json& c);
    Json Resize(const Json& c);
    Json Pause(const Json& c);
    Json Resume(const Json& c);
    Json Hash(const Json& c);
    Json Screenshot(const Json& c);
    Json Quit(const Json& c);

    // Answers {"ok":true,"frames":n} for `n` frames run (and "quit" once the game has quit).
    Json FramesAnswer(long ran) const;

    Engine& engine;
    HeadlessBackend& backend;
    std::istream& in;
    std::ostream& out;
    bool finished = false;
    bool quitCommand = false;
};
