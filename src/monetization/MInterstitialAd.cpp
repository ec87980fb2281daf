/*
 * Keeps the downloaded games in static storage and shows one pictured game at a time on whichever
 * screen attached last. OnStart requests the list, and pictures join it one by one as they arrive,
 * so IsLoaded can turn true before all are in. Show picks the game and remembers it in `current`,
 * which a later click uses for the store page and the analytics.
 */
#include "monetization/MInterstitialAd.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/WebPages.h"
#include "platform/ui/Image.h"

namespace {

// The shuffle draws from a stream of its own, seeded from the run's seed: the list arrives whenever
// the network lets it, and drawing from the game's stream then would change what the levels deal.
void Shuffle(std::vector<PromoGame>& list) {
    // Seeded once, at the first shuffle; later lists continue the same stream even under a new
    // engine.
    static std::mt19937_64 stream(
        Engine::Current() ? Engine::Current()->GetConfig().seed ^ 0x9E3779B97F4A7C15ull : 1);
    // Walks down from the end, swapping each place with a random one at or before it. With three
    // games, place 2 swaps with one of 0 to 2, then place 1 with 0 or 1. Lists of none or one draw
    // nothing.
    for (size_t i = list.size(); i > 1; --i) {
        std::uniform_int_distribution<size_t> pick(0, i - 1);
        std::swap(list[i - 1], list[pick(stream)]);
    }
}

}  // namespace

void MInterstitialAd::OnStart() {
    Handle<MInterstitialAd> self = this;
    Promo::Download(linkUrl.empty() ? GameSettings::Address("promoList") : linkUrl,
                    {[self] { return static_cast<bool>(self); },
                     [](std::vector<PromoGame> list) {
                         Shuffle(list);
                         // Shuffling cannot mismatch the pictures that follow, because GivePicture
                         // finds a game by its address and not by its position.
                         games = std::move(list);
                     },
                     [](const std::string& featureUrl, const Sprite* picture) {
                         Promo::GivePicture(games, featureUrl, picture);
                     }});
}

bool MInterstitialAd::IsLoaded() {
    for (const PromoGame& game : games)
        if (game.featureSprite) return true;
    return false;
}

void MInterstitialAd::Attach(MInterstitialAdRoot* screen) {
    root = screen;
}

void MInterstitialAd::Show() {
    std::vector<const PromoGame*> pictured;
    for (const PromoGame& game : games)
        if (game.featureSprite) pictured.push_back(&game);
    if (pictured.empty()) {
        Log::Error("house advertisement: shown with no pictured game");  // callers ask IsLoaded first
        return;
    }
    // With three pictured games, show number 4 takes index 1. The game is copied, so a click still
    // has its name and identifier if a new list replaces `games` meanwhile.
    current = *pictured[static_cast<size_t>(showIndex) % pictured.size()];
    if (root) {
        if (root->content) root->content->SetActive(true);
        if (root->image) root->image->SetSprite(current.featureSprite);
        root->onShowed.Invoke();
    }
    ++showIndex;
    Analytics::Send("MInterstitial_Show", {{"appName", current.name}});
}

void MInterstitialAd::OnClick() {
    WebPages::OpenStorePage(current.id);
    Analytics::Send("MInterstitial_Click", {{"appName", current.name}});
}

void MInterstitialAd::Reset() {
    games.clear();
    showIndex = 0;
    current = {};
}

void MInterstitialAdRoot::OnCreated() {
    MInterstitialAd::Attach(this);
}

void MInterstitialAdRoot::OnClick() {
    // The store page is opened before closing, and `onClosed` fires after a click just as after a
    // plain close.
    MInterstitialAd::OnClick();
    Close();
}

void MInterstitialAdRoot::Close() {
    if (content) content->SetActive(false);
    onClosed.Invoke();
}

DECLARE_COMPONENT(MInterstitialAd) {
    t.Base<Component>();
    t.Field("linkUrl", &MInterstitialAd::linkUrl);
    t.Static("games", &MInterstitialAd::games);
    t.Static("showIndex", &MInterstitialAd::showIndex);
    t.Static("current", &MInterstitialAd::current);
}

DECLARE_COMPONENT(MInterstitialAdRoot) {
    t.Base<Component>();
    t.Field("content", &MInterstitialAdRoot::content);
    t.Field("image", &MInterstitialAdRoot::image);
    t.Field("onShowed", &MInterstitialAdRoot::onShowed);
    t.Field("onClosed", &MInterstitialAdRoot::onClosed);
    t.Method("OnClick", &MInterstitialAdRoot::OnClick);
    t.Method("Close", &MInterstitialAdRoot::Close);
}
