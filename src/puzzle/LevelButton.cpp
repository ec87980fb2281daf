#include "puzzle/LevelButton.h"

#include "app/SceneFlow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzle/Progress.h"

namespace {

const Sprite* CycledSprite(const std::vector<const Sprite*>& sprites, int level) {
    if (sprites.empty()) return nullptr;
    return sprites[Progress::SpriteIndex(level) % sprites.size()];
}

}  // namespace

// The buttons are made with the scene, so they show the progress stored when it loaded; every
// change of progress reloads the scene.
void LevelButton::OnStart() {
    level = Object()->SiblingIndex() + 1;
    ShowMark(Progress::UnlockedLevel());
    if (levelText) levelText->SetText(Progress::LevelCaption(level));
    ShowSprites();
}

void LevelButton::ShowMark(int unlockedLevel) {
    LevelMark mark = Progress::MarkOf(level, unlockedLevel);
    SetActiveIfSet(doneIcon, mark == LevelMark::Solved);
    SetActiveIfSet(questionIcon, mark == LevelMark::Next);
    SetActiveIfSet(lockedIcon, mark == LevelMark::Locked);
    SetActiveIfSet(boxIcon, mark != LevelMark::Locked);
}

void LevelButton::ShowSprites() {
    if (background) background->SetSprite(CycledSprite(backgrounds, level));
    if (boxImage) boxImage->SetSprite(CycledSprite(boxes, level));
}

// A locked level stays closed: pressing its button does nothing, so the lock cannot be passed by
// pressing around the lock picture.
void LevelButton::OnClick() {
    if (!Progress::IsPlayable(level, Progress::UnlockedLevel())) return;
    Progress::SetCurrentLevel(level);
    SceneFlow::Reload();
}

DECLARE_COMPONENT(LevelButton) {
    t.Base<Component>();
    t.Field("level", &LevelButton::level);
    t.Field("boxIcon", &LevelButton::boxIcon);
    t.Field("doneIcon", &LevelButton::doneIcon);
    t.Field("questionIcon", &LevelButton::questionIcon);
    t.Field("lockedIcon", &LevelButton::lockedIcon);
    t.Field("levelText", &LevelButton::levelText);
    t.Field("boxImage", &LevelButton::boxImage);
    t.Field("background", &LevelButton::background);
    t.Field("boxes", &LevelButton::boxes);
    t.Field("backgrounds", &LevelButton::backgrounds);
    t.Method("OnClick", &LevelButton::OnClick);
}
