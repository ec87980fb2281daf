// Store pages and web pages, opened in the device's browser (SDL_OpenURL). A headless run opens
// nothing: every address is only recorded, for the automation driver's `urls`. The addresses are
// settings of content/settings.json; identifiers are URL-encoded into them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Registry.h"

struct OpenedPage {
    long frame = 0;
    std::string url;
};

class WebPages {
public:
    static void SetHeadless(bool headless);
    static void Open(const std::string& url);
    // The store page of a product: the "storePage" setting with "{id}" replaced by the encoded identifier.
    static void OpenStorePage(const std::string& productId);
    static std::string StorePageUrl(const std::string& productId);
    static std::string UrlEncode(const std::string& text);
    static const std::vector<OpenedPage>& Opened();
    static Json OpenedAsJson();
    static void Clear();
};
