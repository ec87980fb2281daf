// The other-games screen of the puzzle mode: downloads the promotion list when the scene starts and
// fills the screen with one tile per game whose picture has arrived (AddPromo, bound to the
// screen's opening). `linkUrl` empty means the "promoList" setting.
#pragma once

#include <string>
#include <vector>

#include "monetization/PromoGames.h"
#include "platform/core/Component.h"

class PromoController : public Component {
public:
    std::string linkUrl;
    std::string promoItemTemplate;  // one tile, with a PromoItem and an Image
    std::vector<PromoGame> games;
    Handle<GameObject> emptyNote;  // shown while the screen has no tile
    static inline Handle<PromoController> instance;

    void OnCreated() override { instance = this; }
    void OnStart() override;
    // Tiles under `content`, in list order, for the games with a picture; the tiles of an earlier
    // opening are removed first.
    void AddPromo(GameObject* content);
};
