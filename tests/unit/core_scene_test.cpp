// Scene data: templates, clones, references, bindings and the registry's reach into fields; and the
// loader's reports for broken files.
#include "EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/JsonFile.h"
#include "platform/core/SceneLoader.h"

namespace {
// Checks how scene data given as text becomes linked components. The registrations below give the
// members of Tally, Door and House string names; the tests then reach those members through scene
// and template files, clones, event bindings and dotted registry paths. Most cases write JSON into
// the fixture's content, let the engine build it, and compare handles with the objects they should
// name. The fields deliberately cover different shapes: single handles, a list of handles, a list
// of records, a plain number and events with and without an argument. The last tests feed in
// faulty text and check what is reported.
struct Tally {
    int hits = 0;
    float total = 0;
};

// A component with one field of each shape the registry has to handle. Its methods leave a trace
// in lastCall, openings or picked, so a test can tell which one a binding or a registry call
// reached.
class Door : public Component {
public:
    Handle<GameObject> hinge;
    // A handle to a component rather than an object: a reference must resolve to a Door, and an
    // object without one is refused.
    Handle<Door> partner;
    std::vector<Handle<GameObject>> keys;
    std::vector<Tally> tallies;
    float width = 1;
    int openings = 0;
    // Holds the overload that ran together with its argument as text. It is not registered, so it
    // has no name in files or registry paths; the tests read it directly.
    std::string lastCall;
    Handle<GameObject> picked;
    Event<> onOpened;
    Event<int> onCount;

    void Open() {
        ++openings;
        lastCall = "Open()";
        // Invoked last, so handlers already see the new count, and a handler that writes lastCall
        // on this same door replaces "Open()".
        onOpened.Invoke();
    }
    void Push(int n) { lastCall = "Push(int " + std::to_string(n) + ")"; }
    // std::to_string prints a float with six decimals, so 2.5 is recorded as "Push(float
    // 2.500000)".
    void Push(float f) { lastCall = "Push(float " + std::to_string(f) + ")"; }
    void Widen(float by) {
        width += by;
        lastCall = "Widen";
    }
    int Openings() const { return openings; }
    void Pick(GameObject* o) { picked = o; }
};
}  // namespace

// Registering the record lets elements of a list be filled from JSON objects and reached one
// member at a time, as in "tallies.0.hits".
DECLARE_RECORD(Tally) {
    t.Field("hits", &Tally::hits);
    t.Field("total", &Tally::total);
}

// These strings are what files and paths must spell. A key that is not listed here, such as
// "color", makes a scene fail to load.
DECLARE_COMPONENT(Door) {
    t.Base<Component>();
    t.Field("hinge", &Door::hinge);
    t.Field("partner", &Door::partner);
    t.Field("keys", &Door::keys);
    t.Field("tallies", &Door::tallies);
    t.Field("width", &Door::width);
    t.Field("onOpened", &Door::onOpened);
    t.Field("onCount", &Door::onCount);
    // Backed by a getter instead of a member, so it is registered as a property and not as a
    // field.
    t.Property("openings", &Door::Openings);
    t.Method("Open", &Door::Open);
    // The cast picks one overload; a bare &Door::Push would be ambiguous and not compile. Both are
    // registered under the same name, and the type of the argument decides between them at the
    // call.
    t.Method("Push", static_cast<void (Door::*)(int)>(&Door::Push));
    t.Method("Push", static_cast<void (Door::*)(float)>(&Door::Push));
    t.Method("Widen", &Door::Widen);
    t.Method("Pick", &Door::Pick);
}

namespace {
// A house that hands its door's fields out by their own names.
class House : public Component {
public:
    Handle<Door> frontDoor;
};
}  // namespace

DECLARE_COMPONENT(House) {
    t.Base<Component>();
    t.Field("frontDoor", &House::frontDoor);
    // Follows the frontDoor handle to the door's own width on each access, so House holds no copy.
    // While the handle is empty, reading gives null and writing fails.
    t.Via("width", &House::frontDoor, &Door::width);
    t.Via("tallies", &House::frontDoor, &Door::tallies);
}

class SceneDataTest : public EngineTest {
protected:
    // A door template whose hinge is its own child.
    void WriteDoorTemplate() {
        // Width 2 differs from the member's default of 1, so a test can tell a loaded value from
        // an untouched one. The hinge's offset of 0.5 is what shows a child's position following
        // its parent.
        WriteFile("templates/Door.json", R"({"object":{"id":"root","name":"Door","children":[
            {"id":"hinge","name":"Hinge","position":[0.5,0,0]}],
            "components":[{"type":"Door","hinge":{"ref":"hinge"},"width":2}]}})");
    }
    // Gives null both when the path finds nothing and when the object there has no Door, so
    // callers must check it before use unless a failure may crash the test.
    Door* DoorAt(const std::string& path) {
        GameObject* o = engine->FindByPath(path);
        return o ? o->GetComponent<Door>() : nullptr;
    }
};

TEST_F(SceneDataTest, TemplateInstancesPointToTheirOwnCopies) {
    WriteDoorTemplate();
    GameObject* a = engine->Instantiate("Door");
    GameObject* b = engine->Instantiate("Door", Vec3{3, 0, 0});
    ASSERT_TRUE(a && b);
    // The reference is written once in the template, yet each instance must hold its own child;
    // sharing one would tie both doors to a single hinge.
    EXPECT_EQ(a->GetComponent<Door>()->hinge.Get(), a->Child(0));
    EXPECT_EQ(b->GetComponent<Door>()->hinge.Get(), b->Child(0));
    // The root's 3 plus the hinge's local 0.5.
    EXPECT_FLOAT_EQ(b->Child(0)->Position().x, 3.5f);
    // Two roots share the name Door, so the path of the second carries a number to stay distinct.
    EXPECT_EQ(b->Path(), "/Door#2");
}

TEST_F(SceneDataTest, ATemplateNameWithAFolderIsAPathUnderTheContent) {
    WriteFile("levels/007.json", R"({"object":{"name":"Level","components":[{"type":"Door","width":7}]}})");
    GameObject* level = engine->Instantiate("levels/007");
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->GetComponent<Door>()->width, 7);
    EXPECT_EQ(engine->Instantiate("templates/../levels/007"), nullptr);  // never outside the content
}

// A binding's fixed argument may name an object of its own file: each instance of a template then
// passes its own copy of that object, wherever the instance ends up in the scene.
TEST_F(SceneDataTest, ABindingArgumentNamingAnObjectPassesThatObjectOfItsInstance) {
    // The binding refers to "self" and "tile", whose ids stand further on in the text, so
    // references cannot depend on reading order.
    WriteFile("templates/Picker.json", R"({"object":{"name":"Picker","components":[{"type":"Door",
        "onOpened":[{"target":{"ref":"self"},"component":"Door","method":"Pick","arg":{"ref":"tile"}}]}],
        "id":"self","children":[{"name":"Tile","id":"tile"},{"name":"Other"}]}})");
    GameObject* first = engine->Instantiate("Picker");
    GameObject* second = engine->Instantiate("Picker");
    ASSERT_TRUE(first && second);
    GameObject* holder = engine->CreateObject("Holder");
    // The move changes the path of the second instance and its tile. An argument kept as a path
    // would now miss the tile or find another one.
    second->SetParent(holder);
    second->GetComponent<Door>()->Open();
    first->GetComponent<Door>()->Open();
    EXPECT_EQ(first->GetComponent<Door>()->picked.Get(), first->Child(0));
    EXPECT_EQ(second->GetComponent<Door>()->picked.Get(), second->Child(0));
    EXPECT_FALSE(LoggedProblemContaining("calling Pick failed"));
    WriteFile("templates/BadPicker.json", R"({"object":{"name":"P","id":"p","components":[{"type":"Door",
        "onOpened":[{"target":{"ref":"p"},"component":"Door","method":"Pick","arg":{"ref":"nothing"}}]}]}})");
    // The faulty reference fails the whole template: the result is null, not an object with a
    // binding left out.
    EXPECT_EQ(engine->Instantiate("BadPicker"), nullptr)
        << "an argument naming nothing in the file is a fault";
}

TEST_F(SceneDataTest, ClonesRemapInsideReferencesAndKeepOutsideOnes) {
    WriteDoorTemplate();
    GameObject* outside = engine->CreateObject("Outside");
    GameObject* original = engine->Instantiate("Door");
    Door* door = original->GetComponent<Door>();
    // One key inside the cloned tree and one outside it, so both rules are tested within a single
    // list.
    door->keys = {original->Child(0), outside};
    // A door that is its own partner: the copy must point to itself, not back to the original.
    door->partner = door;
    door->tallies = {{2, 1.5f}};
    GameObject* copy = engine->Clone(original);
    Door* copied = copy->GetComponent<Door>();
    EXPECT_EQ(copied->hinge.Get(), copy->Child(0));
    EXPECT_EQ(copied->partner.Get(), copied);
    ASSERT_EQ(copied->keys.size(), 2u);
    EXPECT_EQ(copied->keys[0].Get(), copy->Child(0));
    // Outside was not cloned, so there is no copy to switch to and the handle keeps its target.
    EXPECT_EQ(copied->keys[1].Get(), outside);
    EXPECT_EQ(copied->tallies[0].hits, 2);
    // The template's 2, not the default 1: plain values are copied along with the handles.
    EXPECT_FLOAT_EQ(copied->width, 2);
}

TEST_F(SceneDataTest, SceneFileWithInstancesReferencesAndBindings) {
    WriteDoorTemplate();
    // Bell gives one id to its object and another to its Door, so references can name either.
    // Front starts from the template and then has two values replaced: its width, and the name of
    // its child found by path from the instance's root.
    WriteFile("scenes/s.json", R"({"settings":{"orientation":"portrait"},"objects":[
        {"id":"bell","name":"Bell","components":[{"type":"Door","id":"bellDoor","partner":null}]},
        {"template":"Door","id":"front","name":"Front","position":[1,2,0],
         "set":[{"component":"Door","field":"width","value":4},
                {"path":"Hinge","field":"name","value":"Pivot"}]},
        {"name":"Ringer","components":[{"type":"Door",
            "partner":{"ref":"bellDoor"},
            "keys":[{"ref":"front"},{"ref":"bell"}],
            "tallies":[{"hits":1,"total":0.5}],
            "onOpened":[{"target":{"ref":"bell"},"component":"Door","method":"Widen","arg":3},
                        {"target":{"ref":"bell"},"method":"SetActive","arg":false}],
            "onCount":[{"target":{"ref":"bellDoor"},"method":"Push"}]}]}]})");
    WriteSceneList({"scenes/s.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    EXPECT_EQ(engine->CurrentScene().settings["orientation"], "portrait");
    Door* ringer = DoorAt("/Ringer");
    Door* bell = DoorAt("/Bell");
    ASSERT_TRUE(ringer && bell);
    // An explicit null in the file is a valid empty reference, not an error.
    EXPECT_EQ(bell->partner.Get(), nullptr);
    // The template says 2 and the instance's "set" entry replaces it with 4.
    EXPECT_FLOAT_EQ(DoorAt("/Front")->width, 4);
    EXPECT_NE(engine->FindByPath("/Front/Pivot"), nullptr);
    EXPECT_EQ(ringer->keys[0].Get(), engine->FindByPath("/Front"));

    ringer->Open();  // a fixed argument, and a handler of the object itself
    // The default width 1 plus the binding's fixed 3.
    EXPECT_FLOAT_EQ(bell->width, 4);
    EXPECT_FALSE(bell->Object()->ActiveSelf());
    // This binding has no "arg", so the 7 is passed on, and its target is the component's id, so
    // no "component" key is needed. Bell was hidden by the previous call, and the handler still
    // reaches it.
    ringer->onCount.Invoke(7);  // the event's own argument chooses the int overload
    EXPECT_EQ(bell->lastCall, "Push(int 7)");

    engine->Destroy(bell->Object());
    // Destroying takes effect during the frame, so one must pass before the target counts as gone.
    Frames(1);
    ringer->Open();  // its target is gone: nothing to call, nothing breaks
    // Opened once before and once after Bell was destroyed: the dead targets did not stop Open
    // itself.
    EXPECT_EQ(ringer->openings, 2);
}

TEST_F(SceneDataTest, DottedPathsAndOverloadsThroughTheRegistry) {
    GameObject* o = engine->CreateObject("D");
    Door* d = o->AddComponent<Door>();
    GameObject* k = engine->CreateObject("Key");
    d->keys = {k};
    d->tallies = {{1, 2}, {3, 4}};
    d->partner = d;
    const TypeInfo* type = Registry::Of(d);
    Json out;
    std::string error;
    // "length" is answered by the list itself and gives its size, while a number in the same place
    // picks an element, counting from 0.
    ASSERT_TRUE(Registry::GetPath(d, type, "tallies.length", out, error)) << error;
    EXPECT_EQ(out, 2);
    ASSERT_TRUE(Registry::GetPath(d, type, "tallies.1.total", out, error)) << error;
    EXPECT_EQ(out, 4.0);
    // The path steps through the list, then through the handle, and ends in a field of the object
    // it points to.
    ASSERT_TRUE(Registry::GetPath(d, type, "keys.0.name", out, error)) << error;
    EXPECT_EQ(out, "Key");
    ASSERT_TRUE(Registry::GetPath(d, type, "partner.width", out, error)) << error;
    EXPECT_EQ(out, 1.0);
    ASSERT_TRUE(Registry::SetPath(d, type, "tallies.0.hits", 9, ResolveContext::ByPath(), error)) << error;
    EXPECT_EQ(d->tallies[0].hits, 9);
    // "/Key" does exist, but it has no Door, so it cannot fill a Handle<Door>.
    ASSERT_TRUE(Registry::SetPath(d, type, "partner", "/Key", ResolveContext::ByPath(), error) == false);
    EXPECT_NE(error.find("no component"), std::string::npos);
    // The list has two elements, so index 5 is a failure, not a null value.
    EXPECT_FALSE(Registry::GetPath(d, type, "tallies.5", out, error));
    EXPECT_FALSE(Registry::GetPath(d, type, "nothing", out, error));
    // The float 0.1 widened to a double would print as 0.10000000149011612, which is why the
    // shorter text is worth checking.
    d->width = 0.1f;
    ASSERT_TRUE(Registry::GetPath(d, type, "width", out, error));
    EXPECT_EQ(out.dump(), "0.1");  // floats as the shortest text that reads back

    struct Case {
        Json args;
        std::string call;
    };
    for (const Case& c :
         {Case{Json::array({5}), "Push(int 5)"}, Case{Json::array({2.5}), "Push(float 2.500000)"},
          Case{Json::array({}), "Open()"}}) {
        Json result;
        // The case without arguments is the one that calls Open; the other two share the name Push
        // and differ only in the kind of number.
        std::string method = c.args.empty() ? "Open" : "Push";
        ASSERT_TRUE(Registry::Call(d, type, method, c.args.get<std::vector<Json>>(), ResolveContext::ByPath(),
                                   result, error))
            << error;
        EXPECT_EQ(d->lastCall, c.call);
    }
    Json result;
    ASSERT_TRUE(Registry::Call(d, type, "Widen", {Json(2)}, ResolveContext::ByPath(), result,
                               error));  // int fits float
    EXPECT_FLOAT_EQ(d->width, 2.1f);
    // Text fits neither overload of Push, so the call is refused instead of converted.
    EXPECT_FALSE(Registry::Call(d, type, "Push", {Json("x")}, ResolveContext::ByPath(), result, error));
}

TEST_F(SceneDataTest, FieldsOfAPartAreReachedByTheirNamesOnItsOwner) {
    House* house = engine->CreateObject("House")->AddComponent<House>();
    const TypeInfo* type = Registry::Of(house);
    Json out;
    std::string error;
    // Without the part there is nothing to read, and nothing is written.
    ASSERT_TRUE(Registry::GetPath(house, type, "width", out, error)) << error;
    // Reading through an empty handle succeeds with null, while the write below fails, since it
    // has nowhere to put the value.
    EXPECT_TRUE(out.is_null());
    EXPECT_FALSE(Registry::SetPath(house, type, "width", 3, ResolveContext::ByPath(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // One step deeper even reading fails: there is no list whose length could be given.
    EXPECT_FALSE(Registry::GetPath(house, type, "tallies.length", out, error));

    Door* door = engine->CreateObject("Door")->AddComponent<Door>();
    door->tallies = {{1, 2}};
    house->frontDoor = door;
    ASSERT_TRUE(Registry::SetPath(house, type, "width", 3, ResolveContext::ByPath(), error)) << error;
    EXPECT_FLOAT_EQ(door->width, 3);
    // The path continues into the door's list, so the write lands in the door's data, as the next
    // check shows.
    ASSERT_TRUE(Registry::SetPath(house, type, "tallies.0.hits", 7, ResolveContext::ByPath(), error))
        << error;
    EXPECT_EQ(door->tallies[0].hits, 7);
    ASSERT_TRUE(Registry::GetPath(house, type, "tallies.0.total", out, error)) << error;
    EXPECT_EQ(out, 2.0);
    // The field is the part's data: the owner's own data (what scenes save and clones copy) leaves it out.
    const FieldInfo* width = type->FindField("width");
    ASSERT_NE(width, nullptr);
    EXPECT_FALSE(width->authored);
}

TEST_F(SceneDataTest, BrokenFilesAreReportedWithFileObjectAndField) {
    Log::SetQuiet(true);
    // A template that names itself as a child: building it must end with a report, not recurse
    // without end.
    WriteFile("templates/Loop.json", R"({"object":{"name":"L","children":[{"template":"Loop"}]}})");
    struct Case {
        const char* scene;
        const char* report;
    };
    // Each report is a piece of the expected message. Where the fault lies in an object, it
    // includes the object's path, such as /A/B for a nested one, so the wrong place fails the test
    // as well.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "s.json: /A: unknown component \"Nope\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Door","color":1}]}]})",
         "s.json: /A: Door has no field \"color\""},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Door","width":"wide"}]}]}]})",
         "s.json: /A/B: Door.width: expected a number"},
        {R"({"objects":[{"name":"A","name":"B"}]})", "duplicate key \"name\" at objects[0]"},
        {R"({"objects":[{"name":"A","components":[{"type":"Door","partner":{"ref":"ghost"}}]}]})",
         "s.json: /A: Door.partner: the file defines no id \"ghost\""},
        {R"({"objects":[{"name":"A","id":"a"},{"name":"B","id":"a"}]})",
         "s.json: /B: the id \"a\" is used twice"},
        {R"({"objects":[{"name":"A",}]})", "syntax error at line 1"},
        {R"({"objects":[{"name":"A","colour":"red"}]})", "s.json: /A: unknown key \"colour\""},
        {R"({"objects":[{"template":"Missing"}]})", "templates/Missing.json: cannot be read"},
        {R"({"objects":[{"template":"Loop"}]})", "template \"Loop\" contains itself"},
        {R"({"objects":[{"name":"A","components":[{"type":"Door","onOpened":[{"target":{"ref":"a"},"method":"Fly"}]}],"id":"a"}]})",
         "has no handler 'Fly'"},
    };
    // Home comes first because index 0 is where the engine must end up when scene 1 fails to load.
    WriteSceneList({"scenes/home.json", "scenes/s.json"});
    WriteFile("scenes/home.json", R"({"objects":[{"name":"Home"}]})");
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check of this one.
        Log::Clear();
        // The same file is rewritten for each case, so the loader must read it anew on every load.
        WriteFile("scenes/s.json", c.scene);
        engine->LoadScene(1);
        Frames(1);
        EXPECT_EQ(engine->CurrentScene().index, 0) << c.scene;  // nothing of it was built: back home
        EXPECT_TRUE(LoggedProblemContaining(c.report))
            << c.scene
            << "\n  first problem: " << (Log::Problems().empty() ? "none" : Log::Problems()[0].message);
    }
    Log::SetQuiet(false);
}

TEST(JsonFileTest, DuplicateKeysAreFoundAtAnyDepth) {
    Json out;
    std::string error;
    // "x" occurs three times here, but in three different objects; a key only counts as a
    // duplicate within its own object.
    EXPECT_TRUE(JsonFile::Parse(R"({"a":[{"x":1},{"x":2}],"b":{"x":1,"y":[1,{"z":0}]}})", out, error))
        << error;
    // A plain JSON parse would accept the repeated key and keep one value without a word. The
    // error must name the second element, a[1].
    EXPECT_FALSE(JsonFile::Parse(R"({"a":[{"x":1},{"x":2,"x":3}]})", out, error));
    EXPECT_NE(error.find("a[1]"), std::string::npos) << error;
    EXPECT_FALSE(JsonFile::Parse("{\n  \"a\": 1,\n  \"b\": ]\n}", out, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}
