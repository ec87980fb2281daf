// The house advertisement: a full-screen picture of one of our other games, the one the desktop
// interstitial provider shows. The list (shuffled once it arrives) and the count of shows are static,
// so they outlive scenes; the screen (MInterstitialAdRoot) registers itself through a handle that
// reads null once it is gone. Successive shows cycle through the games that have a picture.
// `linkUrl` empty means the "promoList" setting.
#pragma once

#include <string>
#include <vector>

#include "monetization/PromoGames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Image;
class MInterstitialAdRoot;

class MInterstitialAd : public Component {
public:
    std::string linkUrl;
    static inline std::vector<PromoGame> games;
    static inline int showIndex = 0;
    static inline Handle<MInterstitialAdRoot> root;
    static inline PromoGame current;

    void OnStart() override;

    // The list has at least one game with a picture.
    static bool IsLoaded();
    static void Attach(MInterstitialAdRoot* screen);
    // Only while IsLoaded(): shows the next pictured game.
    static void Show();
    static void OnClick();
    // Forgets the list and the count (a fresh run of the tests).
    static void Reset();
};

class MInterstitialAdRoot : public Component {
public:
    Handle<GameObject> content;
    Handle<Image> image;
    Event<> onShowed;
    Event<> onClosed;

    void OnCreated() override;
    void OnClick();
    void Close();
};
