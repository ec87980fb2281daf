// The automation driver's rules that are easy to get wrong: which object a target names, dotted
// paths through lists and references, waiting with `until`, how numbers are written, and a run
// that meets bad lines or a game that quits by itself.
#include <charconv>

#include "driver_fixture.h"
#include "platform/automation/DriverValues.h"

namespace {

struct DriverTestItem {
    int value = 0;
    std::string label;
};

// The component most tests here act on. Its speed doubles as a name tag: a test gives each probe
// its own value and reads it back to learn which one a target picked. The counter, the list and
// the two handles serve the tests for waiting, dotted paths and references.
class DriverProbe : public Component {
public:
    int ticks = 0;
    float speed = 1;
    std::vector<DriverTestItem> items;
    // Refers to a component, while the next field refers to an object. Both are given by id in
    // scene text and read back as the path of an object.
    Handle<DriverProbe> partner;
    Handle<GameObject> other;
    // The counter starts at 1 on the first update, so -1 is never reached and the probe does not
    // quit.
    int quitAtTick = -1;

    void OnUpdate() override {
        // Counts first and compares afterwards: with quitAtTick 3 the game quits during the third
        // update, with exit code 3.
        if (++ticks == quitAtTick) Engine::Current()->Quit(3);
    }
    // The two overloads differ in their number of arguments and in their result, a sum or a
    // double, so the returned value shows which of them ran.
    int Add(int a, int b) { return a + b; }
    float Add(float a) { return a * 2; }
    // A handler that takes a component by pointer: it names its partner, or none.
    float Pair(DriverProbe* with) {
        // Null is a valid argument. It clears the partner, and the return value of 0 avoids
        // reading through the null pointer.
        partner = with;
        return with ? with->speed : 0;
    }
};

}  // namespace

// Gives the record's members the names by which scene text fills them and dotted paths reach them.
DECLARE_RECORD(DriverTestItem) {
    t.Field("value", &DriverTestItem::value);
    t.Field("label", &DriverTestItem::label);
}

// Only what is listed here can be reached by name from scene text and driver commands. A new
// member needs its line here before a test can use it.
DECLARE_COMPONENT(DriverProbe) {
    t.Base<Component>();
    t.Field("ticks", &DriverProbe::ticks);
    t.Field("speed", &DriverProbe::speed);
    t.Field("items", &DriverProbe::items);
    t.Field("partner", &DriverProbe::partner);
    t.Field("other", &DriverProbe::other);
    t.Field("quitAtTick", &DriverProbe::quitAtTick);
    // The address of an overloaded method is ambiguous, so the cast picks one. Both are registered
    // under the same name, which leaves the choice to invoke.
    t.Method("Add", static_cast<int (DriverProbe::*)(int, int)>(&DriverProbe::Add));
    t.Method("Add", static_cast<float (DriverProbe::*)(float)>(&DriverProbe::Add));
    t.Method("Pair", &DriverProbe::Pair);
}

namespace {

// Probes told apart by speed: A's object is inactive, B's probe is disabled, C and D are live.
const char* const FOUR_PROBES = R"([
  {"name": "A", "active": false, "components": [{"type": "DriverProbe", "speed": 1}]},
  {"name": "B", "components": [{"type": "DriverProbe", "speed": 2, "enabled": false}]},
  {"name": "C", "components": [{"type": "DriverProbe", "speed": 3}]},
  {"name": "D", "components": [{"type": "DriverProbe", "speed": 4}]}
])";

}  // namespace

// With the four probes the speed is the index plus one, so each answer tells which carrier was
// found.
TEST_F(DriverTest, TypeTargetPrefersAnActiveComponentAndIndexCountsEveryCarrier) {
    StartScene(FOUR_PROBES);
    // A is inactive and B disabled, so the first live probe is C with speed 3. A bare string and
    // an object with "type" mean the same target.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"DriverProbe","field":"speed"})"), 3);
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"type":"DriverProbe"},"field":"speed"})"), 3);
    // index counts in scene order, active or not; it may sit in the target or beside it
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Value(R"({"cmd":"get","target":"DriverProbe","index":)" + std::to_string(i) +
                        R"(,"field":"speed"})"),
                  i + 1);
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"type":"DriverProbe","index":1},"field":"speed"})"), 2);
    // Indexes run from 0 to 3 here. One past the end is an error that gives the number of
    // carriers, not a fall back to the last one.
    EXPECT_NE(Error(R"({"cmd":"get","target":"DriverProbe","index":4,"field":"speed"})").find("only 4"),
              std::string::npos);

    // with no active one left, the first carrier answers
    Do(R"({"cmd":"set","target":"/C","field":"active","value":false})");
    Do(R"({"cmd":"set","target":"/D","field":"active","value":false})");
    // Now A, B, C and D are all inactive or disabled, and the first in scene order answers: A,
    // with speed 1.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"DriverProbe","field":"speed"})"), 1);
}

TEST_F(DriverTest, TypeTargetMatchesDerivedTypesAndNarrowsToAComponent) {
    StartScene(R"([
      {"name": "Shape", "components": [{"type": "ShapeRenderer", "sortingOrder": 5}, {"type": "DriverProbe", "speed": 7}]}
    ])");
    // The scene holds a ShapeRenderer and no plain Renderer, so the match must go through the base
    // type.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"Renderer","field":"sortingOrder"})"), 5);
    // The type finds the object, then "component" moves to another component on that same object.
    // The two need not be related.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"Renderer","component":"DriverProbe","field":"speed"})"), 7);
}

TEST_F(DriverTest, PathTargetsReachSecondSiblingsAndTheNthComponent) {
    StartScene(R"([
      {"name": "Row", "children": [
        {"name": "Cell", "components": [{"type": "DriverProbe", "speed": 1}]},
        {"name": "Cell", "components": [{"type": "DriverProbe", "speed": 2}, {"type": "DriverProbe", "speed": 3}]}
      ]}
    ])");
    // The number after # counts siblings of the same name from 1, so Cell#2 is the second Cell.
    // Without a number the first is meant.
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"path":"/Row/Cell#2"},"field":"path"})"), "/Row/Cell#2");
    // The object has no field speed, so its components are searched, and the first probe, with 2,
    // answers before the one with 3.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/Row/Cell#2","field":"speed"})"), 2);
    // Unlike the # in a path, an index counts from 0: index 1 is the second probe on this object,
    // with speed 3.
    EXPECT_EQ(
        Value(
            R"({"cmd":"get","target":{"path":"/Row/Cell#2","component":"DriverProbe","index":1},"field":"speed"})"),
        3);
    EXPECT_EQ(
        Value(R"({"cmd":"get","target":{"path":"/Row/Cell"},"component":"DriverProbe","field":"speed"})"), 1);

    // Each target is raw JSON text pasted into the command, so a string target brings its own
    // quotes. The rows keep close mistakes apart: "Camera" is a known type that no object here
    // carries, while "NoSuchType" is not registered at all.
    const std::vector<std::pair<std::string, std::string>> faults = {
        {R"({"path":"/Row/Cell#3"})", "no object at"},
        {R"({"path":"/Row/Cell#2","index":1})", "needs a \"component\""},
        {R"({"path":"/Row/Cell#2","component":"DriverProbe","index":2})", "no index 2"},
        {R"({"path":"/Row","component":"DriverProbe"})", "has no 'DriverProbe'"},
        {R"("Camera")", "no object carries"},
        {R"("NoSuchType")", "no registered type"},
        {R"("Input")", "static holder"},
        {R"({"static":"DriverProbe"})", "no static holder"},
        {R"(42)", "a target is"},
    };
    for (auto& [target, error] : faults)
        EXPECT_NE(Error(R"({"cmd":"get","field":"name","target":)" + target + "}").find(error),
                  std::string::npos)
            << target;
    // "Input" as a bare string was refused above because it is a static holder. Named with
    // "static" it can be read.
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"static":"Input"},"field":"isDesktop"})"), true);
}

TEST_F(DriverTest, DottedPathsGoThroughListsRecordsAndReferences) {
    StartScene(R"([
      {"name": "P", "components": [{"type": "DriverProbe", "id": "p", "speed": 1.5,
         "items": [{"value": 4, "label": "a"}, {"value": 9, "label": "b"}], "partner": {"ref": "q"}, "other": {"ref": "qo"}}]},
      {"id": "qo", "name": "Q", "position": [1, 2, 0], "components": [{"type": "DriverProbe", "id": "q", "speed": 2.5}]}
    ])");
    // List positions count from 0, so items.1 is the second item, with value 9.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"items.1.value"})"), 9);
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"items.length"})"), 2);
    // The path steps through the reference into the component of Q. Read without a further field,
    // the same reference gives the path of the object that carries it.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"partner.speed"})"), 2.5);
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"partner"})"), "/Q");
    // Ids belong to objects and components alike: "qo" is the object Q, and "q" is the probe on
    // it.
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"other.position"})"), Json::parse("[1,2,0]"));

    // A set answers with the value now in the field, so the write and the reading back are checked
    // in one line.
    EXPECT_EQ(Value(R"({"cmd":"set","target":"/P","field":"items.0.label","value":"z"})"), "z");
    EXPECT_EQ(Value(R"({"cmd":"get","target":"DriverProbe","field":"items.0"})"),
              Json::parse(R"({"value":4,"label":"z"})"));
    // path strings become references; a set through a reference changes the referenced component
    EXPECT_EQ(Value(R"({"cmd":"set","target":"/Q","field":"other","value":"/P"})"), "/P");
    // The target is P, but the path leads through its partner, so the speed that changes is Q's,
    // from 2.5 to 8.
    Do(R"({"cmd":"set","target":"/P","field":"partner.speed","value":8})");
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/Q","field":"speed"})"), 8);

    // a component target falls back to its object's fields, an object target to its components'
    Do(R"({"cmd":"set","target":"DriverProbe","field":"position","value":[3,4,0]})");
    // The position was set through the component and is read here from the object. P has no
    // parent, so its position and local position are the same.
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"path":"/P"},"field":"localPosition"})"),
              Json::parse("[3,4,0]"));

    // The list has two items, so position 2 is one past the end. Reading it is an error and does
    // not give null.
    EXPECT_NE(Error(R"({"cmd":"get","target":"/P","field":"items.2.value"})").find("no item '2'"),
              std::string::npos);
    EXPECT_NE(Error(R"({"cmd":"set","target":"/P","field":"other","value":"/Nowhere"})").find("no object at"),
              std::string::npos);
    EXPECT_NE(Error(R"({"cmd":"get","target":"/P","field":"nothing"})").find("has no field 'nothing'"),
              std::string::npos);
    EXPECT_NE(
        Error(R"({"cmd":"set","target":"/P","field":"speed","value":"fast"})").find("expected a number"),
        std::string::npos);
}

TEST_F(DriverTest, InvokeChoosesTheOverloadAndFallsBackToTheObject) {
    StartScene(R"([{"name": "P", "components": [{"type": "DriverProbe"}]}])");
    // Two whole numbers fit only the int overload, 2 + 3 = 5. The single 1.25 below fits only the
    // float one, which doubles it to 2.5.
    EXPECT_EQ(Value(R"({"cmd":"invoke","target":"DriverProbe","method":"Add","args":[2,3]})"), 5);
    EXPECT_EQ(Value(R"({"cmd":"invoke","target":"DriverProbe","method":"Add","args":[1.25]})"), 2.5);
    // The probe has no SetActive, so the call goes on to its object. Value is used for its check
    // that the answer is ok, and its result is not needed.
    Value(R"({"cmd":"invoke","target":"DriverProbe","method":"SetActive","args":[false]})");
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"active"})"), false);
    // One argument would suit the float overload by number, but a text does not convert to a
    // float, so none is left.
    EXPECT_NE(Error(R"({"cmd":"invoke","target":"/P","method":"Add","args":["x"]})").find("no overload"),
              std::string::npos);
}

TEST_F(DriverTest, AnArgumentTakenByPointerIsGivenLikeAReference) {
    StartScene(R"([{"name": "P", "components": [{"type": "DriverProbe"}]},
                   {"name": "Q", "components": [{"type": "DriverProbe", "speed": 7}]},
                   {"name": "Bare"}])");
    // The path names an object and the method takes a component, so the probe on Q is looked up
    // and passed. The result is its speed, 7.
    EXPECT_EQ(Value(R"({"cmd":"invoke","target":"/P","method":"Pair","args":["/Q"]})"), 7);
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"partner"})"), "/Q");
    // A null is passed on as a null pointer: Pair returns 0 and clears the partner set by the call
    // before.
    EXPECT_EQ(Value(R"({"cmd":"invoke","target":"/P","method":"Pair","args":[null]})"), 0);
    EXPECT_EQ(Value(R"({"cmd":"get","target":"/P","field":"partner"})"), nullptr);
    // Bare exists but carries no probe, so the fault lies in the lookup. A number could never be a
    // reference, which is why the next case fails earlier, at the choice of overload.
    EXPECT_NE(
        Error(R"({"cmd":"invoke","target":"/P","method":"Pair","args":["/Bare"]})").find("no component"),
        std::string::npos);
    EXPECT_NE(Error(R"({"cmd":"invoke","target":"/P","method":"Pair","args":[3]})").find("no overload"),
              std::string::npos);
}

TEST_F(DriverTest, UntilChecksBeforeEachFrameAndAfterAndStopsAtTheTimeout) {
    StartScene(R"([{"name": "P", "components": [{"type": "DriverProbe"}]}])");
    long frame = Time::frame;
    Json a = Do(R"({"cmd":"until","target":"DriverProbe","field":"ticks","op":"==","value":0})");
    // The condition already holds before any frame, so none is run and the answer says 0 frames.
    EXPECT_EQ(a, Json::parse(R"({"ok":true,"frames":0,"value":0})"));
    EXPECT_EQ(Time::frame, frame);

    a = Do(R"({"cmd":"until","target":"DriverProbe","field":"ticks","op":">","value":4})");
    // The probe adds one in each frame, so ticks > 4 first holds at 5, after 5 frames.
    EXPECT_EQ(a, Json::parse(R"({"ok":true,"frames":5,"value":5})"));

    // 0.1 s of game time is 6 frames; the answer carries the last value read
    a = Do(R"({"cmd":"until","target":"DriverProbe","field":"ticks","op":"<","value":0,"timeout":0.1})");
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["frames"], 6);
    // The counter stood at 5 and 6 more frames ran, so the last value read is 11. A timeout still
    // reports its frames and value, which tells a script how far things got.
    EXPECT_EQ(a["value"], 11);
    EXPECT_NE(a["error"].get<std::string>().find("timed out"), std::string::npos);

    // a field the target lacks is the script's mistake: no frame runs
    frame = Time::frame;
    // The field is misspelt. Waiting for it would only use up the timeout, so the fault is
    // reported at once and the frame number stays as it was.
    EXPECT_NE(Error(R"({"cmd":"until","target":"DriverProbe","field":"tick","value":1})").find("no field"),
              std::string::npos);
    EXPECT_EQ(Time::frame, frame);
    EXPECT_NE(Error(R"({"cmd":"until","target":"DriverProbe","field":"ticks","op":"=","value":1})")
                  .find("operator"),
              std::string::npos);

    // a target that is not there reads null, so a script can wait for an object to go
    Do(R"({"cmd":"invoke","target":"/P","method":"SetActive","args":[false]})");
    a = Do(R"({"cmd":"until","target":"/Gone","field":"name","op":"==","value":null,"timeout":1})");
    // The scene never had an object /Gone, so the first check already reads null and the wait ends
    // without running a frame.
    EXPECT_EQ(a, Json::parse(R"({"ok":true,"frames":0,"value":null})"));
}

TEST(DriverValues, SecondsBecomeWholeFramesRoundedUp) {
    // A started frame counts as a whole one: 0.01 s is 0.6 of a frame and becomes 1, and 1.0001 s
    // is 60.006 and becomes 61. Zero and negative times give 0. The last two guard against
    // rounding noise: 4.15 * 60 comes out slightly above 249 in double arithmetic, and bare
    // rounding up would make it 250.
    const std::vector<std::pair<double, long>> cases = {{0, 0},        {-1, 0},     {0.1, 6},
                                                        {1.0 / 60, 1}, {0.01, 1},   {0.5, 30},
                                                        {1.0001, 61},  {4.15, 249}, {8.3, 498}};
    for (auto [seconds, frames] : cases) EXPECT_EQ(DriverValues::FramesFor(seconds), frames) << seconds;
}

TEST(DriverValues, ComparisonsAreNumericAndElementwise) {
    // Both sides are JSON texts, parsed when the case runs, so that 1 and 1.0 keep their different
    // number types.
    struct Case {
        const char* actual;
        const char* op;
        const char* expected;
        double tolerance;
        bool holds;
    };
    // Lists are equal only with the same length and equal items, and the tolerance applies to each
    // item: 0.999 is within 0.01 of 1. An ordering against null does not hold but is no error. The
    // last row is 2^53 + 1 against 2^53, which would look equal if both were turned into doubles.
    const Case cases[] = {
        {"1", "==", "1.0", 0, true},
        {"[1,2,0]", "==", "[1.0,2,0]", 0, true},
        {"[1,2]", "==", "[1,2,0]", 0, false},
        {"[1,2]", "!=", "[1,2,0]", 0, true},
        {"[0.999,2]", "==", "[1,2]", 0.01, true},
        {"{\"a\":1}", "==", "{\"a\":1.0}", 0, true},
        {"\"x\"", "==", "\"x\"", 0, true},
        {"null", "!=", "0", 0, true},
        {"2.5", "<", "3", 0, true},
        {"3", ">", "3", 0, false},
        {"null", ">", "0", 0, false},
        {"9007199254740993", "==", "9007199254740992", 0, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so a Compare that returns true without
        // setting it fails the check.
        bool holds = !c.holds;
        std::string error;
        EXPECT_TRUE(DriverValues::Compare(Json::parse(c.actual), c.op, Json::parse(c.expected), c.tolerance,
                                          holds, error));
        EXPECT_EQ(holds, c.holds) << c.actual << " " << c.op << " " << c.expected;
    }
    bool holds;
    std::string error;
    // The return value says whether the comparison could be made at all, not whether it holds. A
    // number cannot be ordered against a text, and <= is not among the operators.
    EXPECT_FALSE(DriverValues::Compare(1, "<", "x", 0, holds, error));
    EXPECT_FALSE(DriverValues::Compare(1, "<=", 2, 0, holds, error));
}

TEST_F(DriverTest, ComputedNumbersAreTheShortestTextThatReadsBack) {
    StartScene(R"([
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Dot", "position": [0.1, -2.7, 0], "scale": [1.3, 1.3, 1],
       "components": [{"type": "ShapeRenderer"}, {"type": "BoxCollider", "size": [0.7, 0.3]}]}
    ])");
    Json a = Do(R"({"cmd":"find","name":"Dot"})");
    // Fatal, because the next line takes the first entry and would have nothing to refer to if
    // none were found.
    ASSERT_EQ(a["objects"].size(), 1u);
    const Json& dot = a["objects"][0];
    // The position is held as floats, and -2.7 has no exact float. Comparing the text shows that
    // no digits of the rounding error get out.
    EXPECT_EQ(dot["position"].dump(), "[0.1,-2.7,0.0]");
    // Every number the driver computed (screen point, rectangle) is a float written the short way.
    std::vector<Json> numbers(dot["screen"].begin(), dot["screen"].end());
    numbers.insert(numbers.end(), dot["rect"].begin(), dot["rect"].end());
    for (const Json& n : numbers) {
        float f = n.get<float>();
        char shortest[32];
        // to_chars gives the shortest text that reads back as the same float and adds no ending
        // zero, so the string is built from the two pointers.
        auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
        // Compared as doubles on purpose. A float 0.1 that was merely widened is 0.10000000149,
        // which differs from the 0.1 its shortest text gives, while a comparison as floats would
        // call them equal.
        EXPECT_EQ(n.get<double>(), std::stod(std::string(shortest, end))) << n.dump();
    }
    EXPECT_EQ(DriverValues::Number(1.2500000476837158f).dump(), "1.25");
}

TEST_F(DriverTest, BadLinesAnswerAnErrorAndTheRunGoesOnUntilQuit) {
    StartScene(R"([{"name": "P", "components": [{"type": "DriverProbe"}]}])");
    // The driver was given this stream in StartScene and reads it only in Run, so the script can
    // still be filled in here. Its lines mix broken JSON, JSON that is no command, an unknown
    // command and bad values with good commands, and one more command follows the quit.
    in.str(R"({"cmd":"frames","n":1}
{"cmd":"frames",
   
[1,2]
{"n":1}
{"cmd":"warp"}
{"cmd":"ads","video":"soon"}
{"cmd":"frames","n":-1}
{"cmd":"frames","n":"two"}
{"cmd":"get","target":"DriverProbe","field":"ticks","id":7}
{"cmd":"quit"}
{"cmd":"frames","n":1}
)");
    // A quit by command ends the run with 0, although most of the lines before it were answered
    // with errors.
    EXPECT_EQ(driver->Run(), 0);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    // Each answer must be a complete JSON value on a line of its own, or the parse throws and the
    // test fails.
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    // one answer per command; the blank line is none, and nothing after quit is read
    ASSERT_EQ(answers.size(), 10u) << out.str();
    const bool ok[] = {true, false, false, false, false, false, false, false, true, true};
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i]["ok"], ok[i]) << answers[i].dump();
    EXPECT_NE(answers[1]["error"].get<std::string>().find("malformed JSON"), std::string::npos);
    EXPECT_NE(answers[4]["error"].get<std::string>().find("unknown command 'warp'"), std::string::npos);
    EXPECT_NE(answers[5]["error"].get<std::string>().find("\"video\" is"), std::string::npos);
    // The "id" sent with a command comes back in its answer, so a script can match the two. The
    // value is 1 because only the first command ran a frame; the refused ones ran none.
    EXPECT_EQ(answers[8], Json::parse(R"({"ok":true,"value":1,"id":7})"));
    EXPECT_EQ(answers[9], Json::parse(R"({"ok":true,"quit":true})"));
    EXPECT_EQ(Time::frame, 1);
}

TEST_F(DriverTest, AGameThatQuitsEndsTheRunWithTheCommandThatRanIt) {
    StartScene(R"([{"name": "P", "components": [{"type": "DriverProbe", "quitAtTick": 3}]}])");
    // The first command makes one tick. Ten seconds would be 600 frames, but the probe quits at
    // its third tick, so the second command runs only 2.
    in.str("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"seconds\",\"s\":10}\n{\"cmd\":\"frames\",\"n\":1}\n");
    // The run returns the code the game passed to Quit, 3.
    EXPECT_EQ(driver->Run(), 3);
    // The interrupted command still answers ok, with the frames it really ran and "quit" added.
    // The third line gets no answer, as it is not carried out.
    EXPECT_EQ(out.str(), "{\"frames\":1,\"ok\":true}\n{\"frames\":2,\"ok\":true,\"quit\":true}\n");
    EXPECT_TRUE(driver->Finished());
    // Once the run has ended, a command given directly is refused as well, so the scene cannot be
    // used after the game has quit.
    EXPECT_EQ(Error(R"({"cmd":"scene"})"), "the run is over");
}
