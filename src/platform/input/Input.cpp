/*
 * Folds queued raw events into a snapshot of one frame, which the static queries then read.
 * BeginFrame runs the steps in a fixed order: StartFrame clears the previous frame's edges, Apply
 * takes in the events one by one, and FinishFrame derives movement and phase. Held keys, held
 * touches and the pause flag carry over from frame to frame, while edges, wheel and text last for
 * one. Device type and system language are kept outside the snapshot, so resetting it leaves them
 * alone. The language comes from a setter or, failing that, from parsing the environment's locale
 * name.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputEvents.h"

namespace {

// `touches` and `touchStarts` are parallel: the same index means the same finger, so an insertion
// or removal in one must be made in the other.
struct FrameState {
    std::vector<Touch> touches;  // in the order they began
    Touch mouse;
    std::vector<Vec2> touchStarts;  // position of each touch at the start of the frame
    Vec2 mouseStart;
    std::set<std::string> keysHeld, keysDown, keysUp;
    float wheel = 0;
    std::string text;
    bool paused = false;
};

FrameState& State() {
    static FrameState state;
    return state;
}

DeviceType deviceType = DeviceType::Desktop;
int systemLanguage = -1;  // -1: not set yet, read from the environment on first use

class InputModule : public EngineModule {
public:
    void OnInputPhase() override { Input::BeginFrame(); }
};

// One instance with a fixed address, because Install and Uninstall identify the module to the
// engine by its pointer.
InputModule& InputModuleInstance() {
    static InputModule module;
    return module;
}

// "escape", "ESCAPE" and "Escape" name the same key; letters are upper case.
std::string CanonicalKey(const std::string& name) {
    // Lowering everything and then raising the first character turns "LEFT" into "Left" and "a"
    // into "A"; digits pass unchanged. The casts to unsigned char are needed because the cctype
    // functions are undefined for negative values.
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

// The key a named button stands for; empty for a button the game does not define.
std::string ButtonKey(const std::string& button) {
    if (button == "Jump") return "Space";
    static std::set<std::string> warned;
    // insert().second is true only for a name not seen before, so a button polled every frame is
    // logged once.
    if (warned.insert(button).second) Log::Warn("input: there is no button named '", button, "'");
    return {};
}

// The result points into the `touches` vector, so it must not be used after an insertion or
// removal there.
Touch* FindHeldTouch(int finger) {
    for (Touch& t : State().touches)
        if (t.fingerId == finger && t.held) return &t;
    return nullptr;
}

// Unlike FindHeldTouch, this also finds a touch that ended this frame, since such a touch stays
// listed until the next StartFrame.
Touch* TouchOfFinger(int finger) {
    for (Touch& t : State().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Does not clear `released`, so a lift followed by a new press in one frame leaves both edges
// visible.
void Press(Touch& t, Vec2 at) {
    t.held = true;
    t.pressed = true;
    t.pressPosition = at;
    t.position = at;
}

void Release(Touch& t, Vec2 at) {
    t.held = false;
    t.released = true;
    t.releasePosition = at;
    t.position = at;
}

void ApplyMouse(const RawInputEvent& e) {
    Touch& m = State().mouse;
    if (e.kind == RawInputKind::PointerDown && !m.held)
        Press(m, e.position);
    else if (e.kind == RawInputKind::PointerUp && m.held)
        Release(m, e.position);
    else
        m.position = e.position;  // a move, or a repeated down/up that changes nothing but where it is
}

void ApplyTouch(const RawInputEvent& e) {
    FrameState& s = State();
    // The held touch is looked up first, so a repeated PointerDown for a finger already down only
    // moves it and makes no second press.
    if (Touch* held = FindHeldTouch(e.finger)) {
        if (e.kind == RawInputKind::PointerUp)
            Release(*held, e.position);
        else
            held->position = e.position;
        return;
    }
    if (e.kind != RawInputKind::PointerDown) return;  // a finger that is not down has no touch
    // Reusing the entry keeps one touch per finger and its place in the order.
    if (Touch* endedNow = TouchOfFinger(e.finger)) {  // lifted and put down again within the frame
        Press(*endedNow, e.position);
        return;
    }
    Touch t;
    t.fingerId = e.finger;
    Press(t, e.position);
    s.touches.push_back(t);
    // Keeps the two vectors the same length. The value is not read this frame, because Summarise
    // measures a pressed touch from its press position.
    s.touchStarts.push_back(e.position);
}

void ApplyKey(const RawInputEvent& e) {
    FrameState& s = State();
    std::string key = CanonicalKey(e.key);
    if (e.down) {
        // A key tapped within one frame ends up in both keysDown and keysUp but not in keysHeld,
        // so GetKeyDown answers true while GetKey answers false.
        if (s.keysHeld.insert(key).second) s.keysDown.insert(key);  // auto-repeat is not a new press
    } else if (s.keysHeld.erase(key)) {
        s.keysUp.insert(key);
    }
}

void ApplyPause(bool paused) {
    FrameState& s = State();
    if (s.paused == paused) return;
    // Stored before the listeners run, so one that calls IsPaused sees the new value. They run in
    // the middle of the queue: later events are not applied yet and phases are not yet updated.
    s.paused = paused;
    Input::onApplicationPause.Invoke(paused);
}

void Apply(const RawInputEvent& e) {
    switch (e.kind) {
        case RawInputKind::PointerDown:
        case RawInputKind::PointerMove:
        case RawInputKind::PointerUp:
            if (e.finger < 0)
                ApplyMouse(e);
            else
                ApplyTouch(e);
            break;
        case RawInputKind::Key:
            ApplyKey(e);
            break;
        case RawInputKind::Text:
            // Text and wheel events accumulate: two wheel events of 1 and 0.5 in one frame read as
            // 1.5.
            State().text += e.text;
            break;
        case RawInputKind::Wheel:
            State().wheel += e.wheel;
            break;
        case RawInputKind::Pause:
            ApplyPause(true);
            break;
        case RawInputKind::Resume:
            ApplyPause(false);
            break;
    }
}

// Forgets last frame's edges: ended touches go, flags that held for one frame clear.
void StartFrame() {
    FrameState& s = State();
    // Runs backwards so that an erase shifts only entries already visited.
    for (size_t i = s.touches.size(); i-- > 0;) {
        if (!s.touches[i].held) {
            s.touches.erase(s.touches.begin() + static_cast<long>(i));
            s.touchStarts.erase(s.touchStarts.begin() + static_cast<long>(i));
        }
    }
    for (size_t i = 0; i < s.touches.size(); ++i) {
        s.touches[i].pressed = s.touches[i].released = false;
        // Must happen before any event is applied: this is the position that the frame's movement
        // is measured from.
        s.touchStarts[i] = s.touches[i].position;
    }
    s.mouse.pressed = s.mouse.released = false;
    s.mouseStart = s.mouse.position;
    s.keysDown.clear();
    s.keysUp.clear();
    s.wheel = 0;
    s.text.clear();
}

// A finger last at (10, 10) and now at (14, 10) gets delta (4, 0) and Moved. One that went down at
// (50, 50) and slid to (53, 50) gets delta (3, 0) but Began. Ended is tested first, so a tap
// within one frame reports Ended with `pressed` still set.
void Summarise(Touch& t, Vec2 start) {
    t.deltaPosition = t.position - (t.pressed ? t.pressPosition : start);
    if (t.released)
        t.phase = TouchPhase::Ended;
    else if (t.pressed)
        t.phase = TouchPhase::Began;
    else if (t.deltaPosition != Vec2{})
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
}

void FinishFrame() {
    FrameState& s = State();
    for (size_t i = 0; i < s.touches.size(); ++i) Summarise(s.touches[i], s.touchStarts[i]);
    // Done before the finger's position is copied to the mouse, so that jump never counts as mouse
    // movement; the next StartFrame takes the copied position as the mouse's start.
    Summarise(s.mouse, s.mouseStart);
    // A finger drives the mouse's position, so the mouse view stays where the finger last was.
    if (!s.touches.empty()) s.mouse.position = s.touches.front().position;
}

struct LanguageCode {
    const char* code;
    int language;
};

// ISO 639 codes (and the old ones some systems still report) of the system-language list.
constexpr LanguageCode LANGUAGE_CODES[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22},
    {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"nn", 26}, {"no", 26}, {"pl", 27}, {"pt", 28},
    {"ro", 29}, {"mo", 29}, {"ru", 30}, {"sh", 31}, {"hr", 31}, {"sr", 31}, {"bs", 31}, {"sk", 32},
    {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

// Kept out of the table because the code "zh" alone does not decide between the three.
constexpr int CHINESE = 6, CHINESE_SIMPLIFIED = 40, CHINESE_TRADITIONAL = 41;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The parts after the language code: region ("TW") and script ("Hant"), lower case.
std::vector<std::string> LocaleQualifiers(const std::string& name) {
    std::vector<std::string> parts;
    // For "zh_Hant_TW" the separators are at 2 and 7, giving "hant" and then "tw"; the missing
    // next separator ends the loop. A name without separators gives no parts.
    size_t start = name.find_first_of("_-");
    while (start != std::string::npos) {
        size_t end = name.find_first_of("_-", start + 1);
        parts.push_back(
            Lower(name.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1)));
        start = end;
    }
    return parts;
}

int ChineseVariant(const std::string& name) {
    // The first qualifier recognised wins, so "zh-Hans-HK" is simplified although "hk" alone means
    // traditional. With none recognised the answer is plain CHINESE.
    for (const std::string& q : LocaleQualifiers(name)) {
        if (q == "hant" || q == "tw" || q == "hk" || q == "mo") return CHINESE_TRADITIONAL;
        if (q == "hans" || q == "cn" || q == "sg") return CHINESE_SIMPLIFIED;
    }
    return CHINESE;
}

}  // namespace

void Input::Install(Engine& engine) {
    // Removing first keeps a repeated Install from registering the module twice. Events already in
    // InputQueue are not discarded; the next BeginFrame applies them.
    engine.RemoveModule(&InputModuleInstance());
    engine.AddModule(&InputModuleInstance());
    State() = FrameState{};
}

void Input::Uninstall(Engine& engine) {
    engine.RemoveModule(&InputModuleInstance());
    State() = FrameState{};
}

void Input::BeginFrame() {
    StartFrame();
    // Take empties the queue before the loop starts, so an event pushed by a pause listener waits
    // for the next frame.
    for (const RawInputEvent& e : InputQueue::Take()) Apply(e);
    FinishFrame();
}

// --- pointer ------------------------------------------------------------------------------------

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    // A reference to the live list, whose contents change at the next BeginFrame; copy it to keep
    // a frame's touches.
    return State().touches;
}

std::optional<Touch> Input::FindTouch(int fingerId) {
    if (const Touch* t = TouchOfFinger(fingerId)) return *t;
    return std::nullopt;
}

Touch Input::PrimaryPointer() {
    const FrameState& s = State();
    // A first touch that ended this frame still answers here, which is how GetMouseButtonUp sees
    // the lift. If a second finger stays down, it takes over next frame, already held and with no
    // press edge.
    return s.touches.empty() ? s.mouse : s.touches.front();
}

Vec2 Input::MousePosition() {
    return PrimaryPointer().position;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && PrimaryPointer().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && PrimaryPointer().pressed;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && PrimaryPointer().released;
}

// --- keys, buttons, axes, text -----------------------------------------------------------------

bool Input::GetKey(const std::string& name) {
    return State().keysHeld.count(CanonicalKey(name)) > 0;
}
bool Input::GetKeyDown(const std::string& name) {
    return State().keysDown.count(CanonicalKey(name)) > 0;
}
bool Input::GetKeyUp(const std::string& name) {
    return State().keysUp.count(CanonicalKey(name)) > 0;
}

bool Input::GetButton(const std::string& name) {
    std::string key = ButtonKey(name);
    // An unknown button has an empty key and reads as not pressed.
    return !key.empty() && GetKey(key);
}

bool Input::GetButtonDown(const std::string& name) {
    std::string key = ButtonKey(name);
    return !key.empty() && GetKeyDown(key);
}

bool Input::GetButtonUp(const std::string& name) {
    std::string key = ButtonKey(name);
    return !key.empty() && GetKeyUp(key);
}

float Input::GetAxis(const std::string& name) {
    if (name == "Mouse ScrollWheel") return State().wheel;
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warn("input: there is no axis named '", name, "'");
    return 0;
}

const std::string& Input::TextThisFrame() {
    return State().text;
}

// --- device and application --------------------------------------------------------------------

bool Input::IsDesktop() {
    return deviceType == DeviceType::Desktop;
}
DeviceType Input::GetDeviceType() {
    return deviceType;
}
void Input::SetDeviceType(DeviceType type) {
    deviceType = type;
}

int Input::SystemLanguage() {
    // The environment is read at most once: even an unknown result is 42, not negative, and so
    // counts as set.
    if (systemLanguage < 0) systemLanguage = LanguageFromEnvironment();
    return systemLanguage;
}

void Input::SetSystemLanguage(int language) {
    // Negative values are refused too, so a caller cannot bring back the -1 that means "not set
    // yet".
    if (language < 0 || language > LANGUAGE_UNKNOWN) {
        Log::Warn("input: system language ", language, " is not in 0..", LANGUAGE_UNKNOWN, "; using unknown");
        language = LANGUAGE_UNKNOWN;
    }
    systemLanguage = language;
}

// "fr_FR.UTF-8" is cut to "fr_FR", its code is "fr" and the answer 14. "zh_TW.UTF-8" goes to
// ChineseVariant with "zh_TW", so the region survives, and gives 41.
int Input::LanguageFromLocale(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));  // drop the codeset and modifier
    std::string code = Lower(name.substr(0, name.find_first_of("_-")));
    if (code == "zh") return ChineseVariant(name);
    for (const LanguageCode& entry : LANGUAGE_CODES)
        if (code == entry.code) return entry.language;
    return LANGUAGE_UNKNOWN;  // also "C" and "POSIX", which name no language
}

int Input::LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if it names no language:
        // LC_ALL "C" with LANG "de_DE" gives unknown.
        if (value && *value) return LanguageFromLocale(value);
    }
    return LANGUAGE_UNKNOWN;
}

bool Input::IsPaused() {
    return State().paused;
}

// The driver reads and sets the device's settings through these.
namespace {
// Adapters that present the two-valued device type as a bool property.
bool DesktopFlag() {
    return Input::IsDesktop();
}
void SetDesktopFlag(bool desktop) {
    Input::SetDeviceType(desktop ? DeviceType::Desktop : DeviceType::Handheld);
}
}  // namespace

DECLARE_STATICS(Input) {
    t.StaticProperty("isDesktop", &DesktopFlag, &SetDesktopFlag);
    // Writes go through SetSystemLanguage, so an out-of-range number becomes 42 here as well. The
    // properties below are given a getter only.
    t.StaticProperty("systemLanguage", &Input::SystemLanguage, &Input::SetSystemLanguage);
    t.StaticProperty("isPaused", &Input::IsPaused);
    t.StaticProperty("touchCount", &Input::TouchCount);
    t.StaticProperty("mousePosition", &Input::MousePosition);
}
