#include "platform/backend/web/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/store/Store.h"

namespace {
// A phone's screen has three device pixels to a CSS pixel; two are as sharp as the game's art
// needs, and draw well within the frame budget.
constexpr double MAX_PIXEL_RATIO = 2;

struct Fitted {
    double viewWidth = 0, viewHeight = 0, ratio = 0;
    int refWidth = 0, refHeight = 0;
};
Fitted fitted;
}  // namespace

void WebPage::Start() {
    // Writes land in memory; the page copies the files to IndexedDB (coalescing writes that come
    // while a copy is under way), so a reload or a closed tab keeps them.
    Store::OnCommitted([] { EM_ASM({ Module.syncStore(); }); });
}

WebPage::Box WebPage::FitScene(double viewWidth, double viewHeight, int refWidth, int refHeight) {
    if (viewWidth <= 0 || viewHeight <= 0 || refWidth <= 0 || refHeight <= 0)
        return {viewWidth, viewHeight, false};
    bool sceneLandscape = refWidth >= refHeight;
    bool viewLandscape = viewWidth >= viewHeight;
    if (sceneLandscape == viewLandscape) return {viewWidth, viewHeight, false};
    double scale = std::min(viewWidth / refWidth, viewHeight / refHeight);
    return {refWidth * scale, refHeight * scale, true};
}

bool WebPage::FitCanvas(SDL_Window* window) {
    double viewWidth = EM_ASM_DOUBLE({ return window.innerWidth; });
    double viewHeight = EM_ASM_DOUBLE({ return window.innerHeight; });
    double ratio = std::min(MAX_PIXEL_RATIO, EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; }));
    int refWidth = Screen::ReferenceWidth(), refHeight = Screen::ReferenceHeight();
    if (viewWidth == fitted.viewWidth && viewHeight == fitted.viewHeight && ratio == fitted.ratio &&
        refWidth == fitted.refWidth && refHeight == fitted.refHeight)
        return false;
    fitted = {viewWidth, viewHeight, ratio, refWidth, refHeight};
    Box box = FitScene(viewWidth, viewHeight, refWidth, refHeight);
    int pixelWidth = std::max(1, static_cast<int>(std::lround(box.width * ratio)));
    int pixelHeight = std::max(1, static_cast<int>(std::lround(box.height * ratio)));
    EM_ASM({ Module.placeCanvas($0, $1, $2); }, box.width, box.height, box.letterboxed ? 1 : 0);
    SDL_SetWindowSize(window, pixelWidth, pixelHeight);
    Screen::SetWindowSize(pixelWidth, pixelHeight);
    return true;
}

void WebPage::RecordFrameWork(double milliseconds) {
    EM_ASM({ Module.recordFrameWork($0); }, milliseconds);
}

#endif
