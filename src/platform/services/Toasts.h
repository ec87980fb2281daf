// Short messages shown at the bottom of the screen for a given time ("Ad is not available at the
// moment"). Every toast is recorded for the automation driver's `toasts`; showing it on screen is
// the job of whoever registers a presenter (the app-wide services object does).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

struct ShownToast {
    long frame = 0;
    std::string text;
    float seconds = 0;
};

class Toasts {
public:
    static void Show(const std::string& text, float seconds);
    static void SetPresenter(std::function<void(const std::string&, float)> presenter);
    static const std::vector<ShownToast>& Shown();
    static Json ShownAsJson();
    static void Clear();
};
