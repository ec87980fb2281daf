/*
 * Records each page address with its frame, logs it and, unless the run is headless, hands it to
 * SDL. Store pages take the same path: StorePageUrl puts the encoded identifier into a setting's
 * text and OpenStorePage passes the result to Open.
 */
#include "platform/services/WebPages.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/services/GameSettings.h"
#include "platform/time/Time.h"

namespace {
bool headlessRun = false;
std::vector<OpenedPage> opened;
}  // namespace

void WebPages::SetHeadless(bool headless) {
    headlessRun = headless;
}

void WebPages::Open(const std::string& url) {
    opened.push_back({Time::frame, url});
    Log::Info("web page: ", url);
    if (headlessRun) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warn("web page: could not open ", url, ": ", SDL_GetError());
}

std::string WebPages::UrlEncode(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 in UTF-8 text stay valid for isalnum and as table indexes.
    // A space, 0x20, becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += {'%', HEX[c >> 4], HEX[c & 15]};
    }
    return out;
}

std::string WebPages::StorePageUrl(const std::string& productId) {
    std::string url = GameSettings::Get("storePage");
    size_t at = url.find("{id}");
    // A setting without the mark is used as it stands; otherwise the first mark alone is replaced.
    if (at == std::string::npos) return url;
    return url.replace(at, 4, UrlEncode(productId));
}

void WebPages::OpenStorePage(const std::string& productId) {
    Open(StorePageUrl(productId));
}

const std::vector<OpenedPage>& WebPages::Opened() {
    return opened;
}

Json WebPages::OpenedAsJson() {
    Json all = Json::array();
    for (auto& p : opened) all.push_back({{"frame", p.frame}, {"url", p.url}});
    return all;
}

void WebPages::Clear() {
    opened.clear();
}
