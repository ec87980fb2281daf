/*
 * Downloads the promotion list into `games` and builds tiles from it on request. The download and
 * the building are separate: pictures only update `games`, and AddPromo turns whatever has arrived
 * by then into tiles. A picture that comes later appears when AddPromo next runs. Each tile gets
 * its identifier and name through PromoItem and its picture through Image.
 */
#include "monetization/PromoController.h"

#include <algorithm>

#include "monetization/PromoItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/services/GameSettings.h"
#include "platform/ui/Image.h"

void PromoController::OnStart() {
    Handle<PromoController> self = this;
    Promo::Download(linkUrl.empty() ? GameSettings::Address("promoList") : linkUrl,
                    {[self] { return static_cast<bool>(self); },
                     [self](std::vector<PromoGame> list) { self->games = std::move(list); },
                     [self](const std::string& featureUrl, const Sprite* picture) {
                         Promo::GivePicture(self->games, featureUrl, picture);
                     }});
}

void PromoController::AddPromo(GameObject* content) {
    if (!content) return;
    Engine* engine = Engine::Current();
    // Only children with a PromoItem are removed, so other objects placed under `content` stay.
    for (const auto& child : content->Children())
        if (child->GetComponent<PromoItem>()) engine->Destroy(child.get());
    int tiles = 0;
    for (const PromoGame& game : games) {
        if (!game.featureSprite) continue;
        GameObject* tile = engine->Instantiate(promoItemTemplate, content);
        if (!tile) {
            Log::Error("promotion: the tile template \"", promoItemTemplate, "\" does not load");
            return;
        }
        // Named after its game, so a tile can be told from the others (a '/' would split its path).
        tile->name = game.name;
        // A game called "Chess/Go" gives a tile named "Chess Go"; the label still gets the
        // unchanged name.
        std::replace(tile->name.begin(), tile->name.end(), '/', ' ');
        // PromoItem copies `appName` to its label in OnStart, so both values must be in place
        // before that runs.
        if (PromoItem* item = tile->GetComponent<PromoItem>()) {
            item->appID = game.id;
            item->appName = game.name;
        }
        if (Image* image = tile->GetComponent<Image>()) image->SetSprite(game.featureSprite);
        ++tiles;
    }
    // The note also shows when the list is still on its way or failed, since no tile was built
    // then either.
    if (emptyNote) emptyNote->SetActive(tiles == 0);
}

DECLARE_RECORD(PromoGame) {
    t.Field("name", &PromoGame::name);
    t.Field("id", &PromoGame::id);
    t.Field("featureUrl", &PromoGame::featureUrl);
    t.Field("featureSprite", &PromoGame::featureSprite);
}

DECLARE_COMPONENT(PromoController) {
    t.Base<Component>();
    t.Field("linkUrl", &PromoController::linkUrl);
    t.Field("promoItemTemplate", &PromoController::promoItemTemplate);
    t.Field("games", &PromoController::games);
    t.Field("emptyNote", &PromoController::emptyNote);
    t.Static("instance", &PromoController::instance);
    t.Method("AddPromo", &PromoController::AddPromo);
}
