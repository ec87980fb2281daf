// The interface's controls on a real engine, driven by raw input events: typing into an input field,
// the toggle button's click sequence and its sound, and group opacity.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/store/Store.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/UiInfo.h"
#include "platform/ui/UiTree.h"
#include "ui_fixture.h"

namespace fs = std::filesystem;

namespace {

using Hooks = std::vector<std::string>;

// Only queues the event. The engine sees it in the next Frame() or Tap(), so several calls before
// one frame arrive together and in order.
void Key(const std::string& key, bool down) {
    RawInputEvent e;
    e.kind = RawInputKind::Key;
    e.key = key;
    e.down = down;
    InputQueue::Push(e);
}

// The whole string is one raw event, UTF-8 bytes included, rather than one event per character.
void Type(const std::string& text) {
    RawInputEvent e;
    e.kind = RawInputKind::Text;
    e.text = text;
    InputQueue::Push(e);
}

// A toggle that adds a step of its own after the toggle's, as the game's switches do.
class StoringToggle : public ToggleButton {
public:
    // Borrowed, not owned. Set it before the first click, because OnToggleClick writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;

protected:
    void OnToggleClick() override {
        // The base step has to come first: it flips isOn, so the entry below records the new state
        // ("stored 0" when a toggle that was on is clicked).
        ToggleButton::OnToggleClick();
        log->push_back(std::string("stored ") + (isOn ? "1" : "0"));
    }
};

}  // namespace

class UiControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::SetQuiet(true);
        // The process id keeps test processes running side by side out of each other's store, and
        // the removal below clears what an earlier run with the same id may have left.
        storeDir = fs::path(testing::TempDir()) / ("ui-store-" + std::to_string(getpid()));
        fs::remove_all(storeDir);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Store::Open(storeDir.string()));
    }
    // Runs for each test, including those that never start the audio. The store is closed before
    // its directory is deleted, and the engine goes last.
    void TearDown() override {
        Audio::Shutdown();
        Store::Close();
        fs::remove_all(storeDir);
        // The device type is static state, so the handheld test's setting would otherwise carry
        // over into the tests after it.
        Input::SetDeviceType(DeviceType::Desktop);
        Log::SetQuiet(false);
        UiTest::TearDown();
    }

    // A field at `centre` with its text and placeholder labels, logging its events.
    InputField* MakeField(const std::string& name, GameObject* parent, Vec2 centre) {
        // The image gives the field a surface that a tap can hit, since labels are not raycast
        // targets by default.
        GameObject* o = MakeImage(name, parent, centre, {400, 100})->Object();
        auto* field = o->AddComponent<InputField>();
        field->textComponent = MakeRect("Text", o, {0, 0}, {380, 80})->Object()->AddComponent<Label>();
        Label* hint = MakeRect("Placeholder", o, {0, 0}, {380, 80})->Object()->AddComponent<Label>();
        hint->text = "Your answer";
        field->placeholder = hint;
        // The listeners write to the fixture's log, which Frame() clears before it runs the
        // engine, so a frame's result holds just the events of that frame.
        field->onValueChanged.AddListener([this](std::string t) { log.push_back("changed " + t); });
        field->onEndEdit.AddListener([this](std::string t) { log.push_back("end " + t); });
        return field;
    }

    fs::path storeDir;
};

TEST_F(UiControlsTest, AnInputFieldTakesTypingUntilReturn) {
    GameObject* canvas = MakeCanvas();
    InputField* field = MakeField("Answer", canvas, {0, 0});
    field->characterLimit = 6;
    Frame();
    EXPECT_TRUE(field->placeholder->Enabled());

    Type("x");  // not focused yet: nothing
    EXPECT_EQ(Frame(), Hooks{});
    Tap({0, 0});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(InputField::Focused(), field);

    Type("paris");
    EXPECT_EQ(Frame(), (Hooks{"changed paris"}));  // once for the frame's typing
    EXPECT_EQ(field->textComponent->text, "paris");
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(UiInfo::Text(*field->Object()), "paris");

    Key("Backspace", true);
    EXPECT_EQ(Frame(), (Hooks{"changed pari"}));
    // Queued with the text below, so the release and the typing are handled in one frame.
    Key("Backspace", false);
    // The limit counts characters, however many bytes each takes.
    Type("\xC3\xBC\xE5\x8C\x97\xE4\xBA\xAC");  // "ü北京"
    Frame();
    // "pari" leaves room for two characters, so ü and 北 fit and 京 is dropped. Counted in bytes, 4
    // + 2 would already be full after ü.
    EXPECT_EQ(field->text, "pari\xC3\xBC\xE5\x8C\x97");
    Type("z");
    EXPECT_EQ(Frame(), Hooks{});  // full

    Key("Return", true);
    EXPECT_EQ(Frame(), (Hooks{"end pari\xC3\xBC\xE5\x8C\x97"}));
    EXPECT_FALSE(field->IsFocused());
    Key("Return", false);
    // With the focus gone the key must not edit the text, so no "changed" entry appears.
    Key("Backspace", true);
    EXPECT_EQ(Frame(), Hooks{});
}

TEST_F(UiControlsTest, AnIntegerFieldTakesDigitsAndALeadingMinusAndAPressElsewhereEndsIt) {
    GameObject* canvas = MakeCanvas();
    InputField* field = MakeField("Number", canvas, {0, 0});
    field->contentType = InputContentType::IntegerNumber;
    Tap({0, 0});
    // Unfit characters are dropped one by one and the rest is kept: "a", the second minus and the
    // space go, leaving -12345.
    Type("-12a3-4 5");
    EXPECT_EQ(Frame(), (Hooks{"changed -12345"}));
    // Text set from code passes the same filter as typing.
    field->SetText("7x8");
    EXPECT_EQ(field->text, "78");

    log.clear();
    Tap({0, 300});  // nothing there, but it is a press that is not on the field
    EXPECT_EQ(log, (Hooks{"end 78"}));
    EXPECT_FALSE(field->IsFocused());

    // Focusing another field ends this one's editing.
    InputField* other = MakeField("Other", canvas, {0, -200});
    // The press elsewhere ended the editing, so the first field is focused again before the second
    // tap can take the focus from it.
    Tap({0, 0});
    Tap({0, -200});
    EXPECT_TRUE(other->IsFocused());
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiControlsTest, OnAHandheldDeviceFocusStartsTheSystemTextInput) {
    Input::SetDeviceType(DeviceType::Handheld);
    GameObject* canvas = MakeCanvas();
    InputField* field = MakeField("Answer", canvas, {0, 0});
    // Finger 0 makes this a touch; without a finger argument Tap sends -1.
    Tap({0, 0}, 0);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    Key("Return", true);
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Key("Return", false);
    Tap({0, 0}, 0);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Ends the text input at once, with no frame in between, whereas Return is handled in the
    // frame that delivers the key.
    field->DeactivateInputField();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(UiControlsTest, AToggleClickSoundsInvertsShowsThenTellsAndThenTheDerivedStepRuns) {
    fs::create_directories(contentDir / "art");
    fs::create_directories(contentDir / "audio");
    WriteFile(
        "art/on.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><rect width="96" height="96" fill="#30A46C"/></svg>)");
    WriteFile(
        "art/off.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><rect width="96" height="96" fill="#E5484D"/></svg>)");
    // The effect's name is what the listener below looks for in the last play.
    WriteFile("audio/sounds.json",
              R"({"effects": {"button": {"notes": [{"wave": "sine", "pitch": 760, "duration": 0.01}]}}})");
    Audio::Init(contentDir.string(), true);

    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage("Vibration", canvas, {0, 0}, {120, 120});
    auto* toggle = image->Object()->AddComponent<StoringToggle>();
    toggle->log = &log;
    toggle->onSprite = Sprite::Get("art/on");
    toggle->offSprite = Sprite::Get("art/off");
    // Two null sprites would compare equal, and the sprite checks below would then prove nothing.
    ASSERT_TRUE(toggle->onSprite && toggle->offSprite);
    toggle->onValueChanged.AddListener([this](bool on) {
        // The sound has played and the sprite changed before anyone is told.
        bool sounded = !Audio::Plays().empty() && Audio::Plays().back().name == "button";
        log.push_back(std::string("changed ") + (on ? "on" : "off") + (sounded ? " after the sound" : ""));
    });
    toggle->onClick.AddListener([this] { log.push_back("onClick"); });
    Frame();  // its first frame shows the sprite of its state
    EXPECT_EQ(image->sprite, toggle->onSprite);

    // The toggle starts on, so the first tap turns it off. Its listeners run inside the base step,
    // hence "changed" before "stored", and onClick comes last.
    EXPECT_EQ(Tap({0, 0}), (Hooks{"changed off after the sound", "stored 0", "onClick"}));
    EXPECT_EQ(image->sprite, toggle->offSprite);
    EXPECT_EQ(Audio::Plays().size(), 1u);
    EXPECT_EQ(Tap({0, 0}), (Hooks{"changed on after the sound", "stored 1", "onClick"}));
    EXPECT_EQ(image->sprite, toggle->onSprite);
    EXPECT_EQ(Audio::Plays().size(), 2u);

    // Setting the state shows it and tells no one.
    log.clear();
    // The sprite follows immediately, without a frame.
    toggle->SetIsOn(false);
    EXPECT_EQ(image->sprite, toggle->offSprite);
    EXPECT_EQ(log, Hooks{});

    // A plain button is silent unless asked: the game's handlers play the sound themselves.
    Button* plain = MakeButton("Plain", canvas, {300, 0}, {120, 120});
    // The plays add up over the test, so a count still at 2 means this tap made no sound.
    Tap({300, 0});
    EXPECT_EQ(Audio::Plays().size(), 2u);
    plain->playClickSound = true;
    Tap({300, 0});
    EXPECT_EQ(Audio::Plays().size(), 3u);
}

TEST_F(UiControlsTest, GroupAlphaMultipliesDownTheHierarchy) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {600, 600})->Object();
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* inner = MakeRect("Inner", panel, {0, 0}, {400, 400})->Object();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.4f;
    Image* image = MakeImage("Picture", inner, {0, 0}, {100, 100});
    image->color.a = 0.5f;
    // No frame has run yet, so the layout is built by hand before the entries are collected.
    UiLayout::Rebuild();

    // Includes the image's own alpha: 0.5 * 0.4 * 0.5 = 0.1.
    EXPECT_NEAR(*UiInfo::Alpha(*image->Object()), 0.5f * 0.4f * 0.5f, 1e-6);
    std::vector<UiEntry> entries = UiTree::Collect();
    // Just the picture yields an entry; the canvas, the bare rectangles and their groups yield
    // none.
    ASSERT_EQ(entries.size(), 1u);
    // The tint carries the groups' product alone, 0.5 * 0.4, without the image's own 0.5.
    EXPECT_NEAR(entries[0].tint.a, 0.2f, 1e-6);

    // Cuts off the outer 0.5 but keeps this group's own 0.4, so the alpha becomes 0.2 and the tint
    // 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(*UiInfo::Alpha(*image->Object()), 0.4f * 0.5f, 1e-6);
    EXPECT_NEAR(UiTree::Collect()[0].tint.a, 0.4f, 1e-6);

    // The selector panel's fade: 0 to 1 over 0.3 s.
    outer->alpha = 0;
    DoFade(outer, 1, 0.3f);
    engine->RunFrame();
    EXPECT_GT(outer->alpha, 0);
    EXPECT_LT(outer->alpha, 1);
    // With the frame above this makes 18, which is 0.3 s at 60 frames a second. The fade must then
    // be at exactly 1, not merely near it.
    for (int i = 0; i < 17; ++i) engine->RunFrame();
    EXPECT_EQ(outer->alpha, 1);
}
