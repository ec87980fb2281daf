// The promotion list as it comes from the web: parsed the way the promotion screens read it, and
// every picture address resolved against the list's address as the download does.
#include <cstddef>
#include <cstdint>
#include <set>

#include "FuzzInput.h"
#include "monetization/PromoGames.h"
#include "platform/services/Http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FreshLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    PromoGames list;
    std::string error;
    if (!Promo::ParseList(text, list, error)) return 0;
    std::set<std::string> asked;
    for (const PromoGame& game : list.listGames) {
        if (!asked.insert(game.featureUrl).second) continue;
        Http::Resolve("https://games.example/promo/list.json?v=2", game.featureUrl);
        Http::Resolve("file:///content/promo/list.json", game.featureUrl);
        Promo::GivePicture(list.listGames, game.featureUrl, nullptr);
    }
    return 0;
}
