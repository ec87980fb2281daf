// The interface's layout pass on a real engine: the anchoring rule, the canvas that follows the
// screen's aspect, moves of the transform read back into the anchored position, layout groups and
// content-size fitters.
#include <gtest/gtest.h>

#include "platform/render/TextRender.h"
#include "platform/time/Tween.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiInfo.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

namespace {

void ExpectRect(const Rect& got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

Rect ScreenRectOf(const GameObject* o) {
    Rect r;
    EXPECT_TRUE(UiInfo::ScreenRect(*o, r)) << o->Path();
    return r;
}

}  // namespace

class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 local;  // expected pivot position in the parent
        Vec2 size;
    };
    // The parent is 400 x 200 around its centre: it spans x -200..200 and y -100..100.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 80}, {100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}, {190, -90}, {80, 40}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {0, 0}, {360, 180}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, -95}, {400, 30}},
        {"middle half, pivot left",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {0, 40},
         {-100, 0},
         {200, 40}},
    };
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas, {100, 50}, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* r = MakeRect(c.what, parent->Object(), c.position, c.sizeDelta);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        UiLayout::Rebuild();
        EXPECT_NEAR(r->Object()->localPosition.x, c.local.x, 0.01f);
        EXPECT_NEAR(r->Object()->localPosition.y, c.local.y, 0.01f);
        ExpectRect(r->GetRect(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y, c.size.x, c.size.y});
        // On the screen: the parent's centre is (1060, 490), y runs down.
        Vec2 topLeft{1060 + c.local.x - c.pivot.x * c.size.x, 490 - (c.local.y + (1 - c.pivot.y) * c.size.y)};
        ExpectRect(ScreenRectOf(r->Object()), {topLeft.x, topLeft.y, c.size.x, c.size.y});
    }
}

TEST_F(UiLayoutTest, TheScreenCanvasIsTheReferenceHeightAndItsWidthFollowsTheAspect) {
    GameObject* canvas = MakeCanvas();
    RectTransform* full = MakeRect("Full", canvas, {0, 0}, {-40, -40});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    RectTransform* right = MakeRect("RightEdge", canvas, {-20, 0}, {100, 100});
    right->anchorMin = right->anchorMax = right->pivot = {1, 0.5f};

    struct Case {
        int refW, refH, windowW, windowH;
        float width, height;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 1920, 1080},
        {1920, 1080, 2400, 1080, 2400, 1080},  // a wider phone: more room at the sides
        {1920, 1080, 960, 540, 1920, 1080},    // a smaller window of the same shape
        {1080, 1920, 1080, 2400, 864, 1920},   // portrait on a taller phone: narrower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
        Screen::SetReferenceResolution(c.refW, c.refH);
        Screen::SetWindowSize(c.windowW, c.windowH);
        UiLayout::Rebuild();
        ExpectRect(canvas->GetComponent<Canvas>()->GetRect(),
                   {-c.width / 2, -c.height / 2, c.width, c.height});
        ExpectRect(ScreenRectOf(full->Object()), {20, 20, c.width - 40, c.height - 40});
        ExpectRect(ScreenRectOf(right->Object()), {c.width - 120, c.height / 2 - 50, 100, 100});
    }
}

TEST_F(UiLayoutTest, MovesOfTheTransformAreReadBackIntoTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    RectTransform* r = MakeRect("Item", panel->Object(), {100, 0}, {50, 50});
    r->anchorMin = r->anchorMax = {1, 1};  // anchored to the panel's top-right corner (200, 200)
    UiLayout::Rebuild();
    EXPECT_EQ(r->Object()->localPosition, Vec3(300, 200, 0));

    // A tween of the local position (or any code) moves the transform; the anchors then carry it.
    r->Object()->localPosition.x -= 50;
    EXPECT_EQ(r->AnchoredPosition(), Vec2(50, 0));
    panel->sizeDelta = {600, 400};
    UiLayout::Rebuild();
    EXPECT_EQ(r->anchoredPosition, Vec2(50, 0));
    EXPECT_EQ(r->Object()->localPosition, Vec3(350, 200, 0));

    // A world position set through the camera lands where the camera shows it.
    r->Object()->SetPosition({2, 1, 0});  // the screen point (1160, 440)
    UiLayout::Rebuild();
    EXPECT_NEAR(ScreenRectOf(r->Object()).Center().x, 1160, 0.01f);
    EXPECT_NEAR(ScreenRectOf(r->Object()).Center().y, 440, 0.01f);

    // Scale goes through the transform chain: a half-size panel halves what is in it.
    panel->Object()->localScale = {0.5f, 0.5f, 1};
    UiLayout::Rebuild();
    EXPECT_NEAR(ScreenRectOf(r->Object()).width, 25, 0.01f);

    // An element placed before its first pass (an instance created at a point) stays where it was put.
    RectTransform* placed = MakeRect("Placed", canvas, {10, 10}, {50, 50});
    placed->Object()->localPosition = {300, -100, 0};
    UiLayout::Rebuild();
    EXPECT_EQ(placed->Object()->localPosition, Vec3(300, -100, 0));
    EXPECT_EQ(placed->anchoredPosition, Vec2(300, -100));
}

TEST_F(UiLayoutTest, AnAnchoredPositionSetOrTweenedMovesTheTransformAtOnce) {
    GameObject* canvas = MakeCanvas();
    RectTransform* banner = MakeRect("Banner", canvas, {0, 0}, {600, 200});
    banner->anchorMin = banner->anchorMax = {0.5f, 1};  // the canvas's top edge, y 540
    UiLayout::Rebuild();
    banner->SetAnchoredPosition({0, -700});
    EXPECT_EQ(banner->Object()->localPosition.y, -160);

    DoAnchorPos(banner, {0, 0}, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i) engine->RunFrame();
    EXPECT_NEAR(banner->Object()->localPosition.y, 540 - 350, 0.01f);  // half way
    for (int i = 0; i < 15; ++i) engine->RunFrame();
    EXPECT_EQ(banner->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(banner->Object()->localPosition.y, 540);
}

TEST_F(UiLayoutTest, LinearGroupsStackTheirActiveChildren) {
    GameObject* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", canvas, {0, 0}, {400, 300});  // spans -200..200, -150..150
    auto* group = column->Object()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
    std::vector<RectTransform*> items;
    for (float h : {50.0f, 30.0f, 20.0f})
        items.push_back(MakeRect("Item", column->Object(), {0, 0}, {100, h}));
    MakeRect("Hidden", column->Object(), {0, 0}, {100, 500})->Object()->SetActive(false);

    auto centres = [&] {
        UiLayout::Rebuild();
        std::vector<Vec2> c;
        for (auto* r : items) c.push_back(r->Object()->localPosition.XY());
        return c;
    };
    // Top-left, sizes kept: a column from the top inner edge (140) down.
    EXPECT_EQ(centres(), (std::vector<Vec2>{{-140, 115}, {-140, 70}, {-140, 40}}));

    // Bottom-right: the block (110 high) sits on the bottom inner edge (-140), each item on the right.
    group->childAlignment = TextAnchor::BottomRight;
    EXPECT_EQ(centres(), (std::vector<Vec2>{{140, -55}, {140, -100}, {140, -130}}));

    // Controlling the width with force-expand fills the inner width.
    group->childAlignment = TextAnchor::Top;
    group->childControlWidth = group->childForceExpandWidth = true;
    EXPECT_EQ(centres(), (std::vector<Vec2>{{0, 115}, {0, 70}, {0, 40}}));
    for (auto* r : items) EXPECT_EQ(r->Size().x, 380);

    // A row does the same across.
    column->Object()->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
    auto* row = column->Object()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = TextAnchor::Left;
    for (auto* r : items) r->sizeDelta = {100, 40};
    EXPECT_EQ(centres(), (std::vector<Vec2>{{-150, 0}, {-40, 0}, {70, 0}}));
}

TEST_F(UiLayoutTest, AGridFillsRowsOfCellsByItsColumnCount) {
    GameObject* canvas = MakeCanvas();
    RectTransform* area = MakeRect("Grid", canvas, {0, 0}, {400, 400});  // spans -200..200
    auto* grid = area->Object()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", area->Object(), {0, 0}, {10, 10}));
    UiLayout::Rebuild();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        float x = -195 + (i % 2) * 110 + 50, y = 195 - (i / 2) * 100 - 40;
        EXPECT_EQ(cells[i]->Object()->localPosition.XY(), Vec2(x, y));
        EXPECT_EQ(cells[i]->Size(), Vec2(100, 80));
    }
    // As many columns as fit: (390 + 10) / 110 -> 3.
    grid->constraint = GridConstraint::Flexible;
    UiLayout::Rebuild();
    EXPECT_EQ(grid->Columns(5, 400), 3);
    EXPECT_EQ(cells[3]->Object()->localPosition.XY(), Vec2(-145, 55));

    // Grown by a fitter, two columns need three rows: 5 + 3 x 80 + 2 x 20 + 5.
    grid->constraint = GridConstraint::FixedColumnCount;
    area->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    UiLayout::Rebuild();
    EXPECT_EQ(area->Size(), Vec2(400, 290));
}

TEST_F(UiLayoutTest, AFitterTakesTheSizeOfItsTextOrItsChildren) {
    GameObject* canvas = MakeCanvas();
    auto* title = MakeRect("Title", canvas, {0, 0}, {10, 10})->Object()->AddComponent<Label>();
    title->text = "Find the cat";
    title->fontSize = 48;
    auto* fitTitle = title->Object()->AddComponent<ContentSizeFitter>();
    fitTitle->horizontalFit = fitTitle->verticalFit = FitMode::PreferredSize;

    const std::string tip = "The cat was under your thumb all along, so look again before you tap";
    auto* body = MakeRect("Body", canvas, {0, 0}, {300, 10})->Object()->AddComponent<Label>();
    body->text = tip;
    body->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    UiLayout::Rebuild();

    SDL_Point one = TextRender::Measure(title->text, 48, false);
    ASSERT_GT(one.x, 100);
    EXPECT_EQ(title->GetRectTransform()->Size(), Vec2(static_cast<float>(one.x), static_cast<float>(one.y)));
    SDL_Point wrapped = TextRender::Measure(tip, 36, false, 300);
    EXPECT_GT(wrapped.y, 2 * TextRender::LineHeight(36));  // it did wrap
    EXPECT_EQ(body->GetRectTransform()->Size(), Vec2(300, static_cast<float>(wrapped.y)));

    // A new text is measured in the next pass.
    title->text = "Cat";
    UiLayout::Rebuild();
    EXPECT_LT(title->GetRectTransform()->Size().x, static_cast<float>(one.x));

    // A column with a fitter grows with its children: padding, heights and spacing.
    RectTransform* list = MakeRect("List", canvas, {0, 0}, {300, 10});
    auto* column = list->Object()->AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 20, 20};
    column->spacing = 8;
    list->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) MakeRect("Row", list->Object(), {0, 0}, {300, 120});
    UiLayout::Rebuild();
    EXPECT_EQ(list->Size().y, 20 + 4 * 120 + 3 * 8 + 20);
}

// A fitter with nothing to measure (its label switched off, or a child of a controlling column with
// neither label nor group) leaves the element its own rectangle; the pass ends.
TEST_F(UiLayoutTest, AFitterWithNothingToMeasureKeepsItsOwnRectangle) {
    GameObject* canvas = MakeCanvas();
    auto* title = MakeRect("Title", canvas, {0, 0}, {120, 40})->Object()->AddComponent<Label>();
    title->text = "Find the cat";
    auto* fit = title->Object()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    title->SetEnabled(false);
    UiLayout::Rebuild();
    EXPECT_EQ(title->GetRectTransform()->Size(), Vec2(120, 40));

    RectTransform* list = MakeRect("List", canvas, {0, 0}, {300, 10});
    auto* column = list->Object()->AddComponent<VerticalLayoutGroup>();
    column->childControlHeight = true;
    list->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    RectTransform* row = MakeRect("Row", list->Object(), {0, 0}, {300, 70});
    row->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    UiLayout::Rebuild();
    EXPECT_EQ(row->Size().y, 70);
    EXPECT_EQ(list->Size().y, 70);
}
