/*
 * Records each toast with its frame, logs it and passes it to the presenter if one is set. The
 * record stays until Clear either way, so Shown and ShownAsJson also report toasts that never
 * reached a screen.
 */
#include "platform/services/Toasts.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {
std::vector<ShownToast> shown;
std::function<void(const std::string&, float)> present;
}  // namespace

void Toasts::Show(const std::string& text, float seconds) {
    shown.push_back({Time::frame, text, seconds});
    Log::Info("toast: ", text);
    if (present) present(text, seconds);
}

void Toasts::SetPresenter(std::function<void(const std::string&, float)> presenter) {
    present = std::move(presenter);
}

const std::vector<ShownToast>& Toasts::Shown() {
    return shown;
}

Json Toasts::ShownAsJson() {
    Json all = Json::array();
    for (auto& t : shown)
        all.push_back(
            {{"frame", t.frame}, {"text", t.text}, {"seconds", Codec<float>::ToJson(t.seconds, nullptr)}});
    return all;
}

void Toasts::Clear() {
    shown.clear();
}
