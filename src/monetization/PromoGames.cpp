/*
 * Fetches a promotion list, checks it whole, and then fetches its pictures. Download delivers the
 * list to the listener before it requests any picture, so the games are there to receive them.
 * Pictures may arrive in any order, and one that fails does not hold back the rest. Every callback
 * asks the listener whether it is still alive before delivering.
 */
#include "monetization/PromoGames.h"

#include <memory>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Http.h"

namespace {

bool IsFileAddress(const std::string& url) {
    return url.rfind("file://", 0) == 0;
}

// `out` is written only on success. `index` counts from zero and serves only the error text, as in
// "game 2: no "id"".
bool ReadMember(const Json& game, const char* name, std::string& out, std::string& error, size_t index) {
    std::string where = "game " + std::to_string(index) + ": ";
    if (!game.contains(name)) {
        error = where + "no \"" + name + "\"";
        return false;
    }
    if (!game[name].is_string()) {
        error = where + "\"" + name + "\" is not a text";
        return false;
    }
    out = game[name].get<std::string>();
    return true;
}

}  // namespace

bool Promo::ParseList(const std::string& text, PromoGames& out, std::string& error) {
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("listGames") || !doc["listGames"].is_array()) {
        error = "expected {\"listGames\": [...]}";
        return false;
    }
    const Json& list = doc["listGames"];
    if (list.size() > MAX_GAMES) {
        error = std::to_string(list.size()) + " games, more than " + std::to_string(MAX_GAMES);
        return false;
    }
    // Games are gathered here and moved to `out` only at the end, so a bad entry halfway leaves
    // the caller's list untouched.
    PromoGames read;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) {
            error = "game " + std::to_string(i) + ": not an object";
            return false;
        }
        PromoGame game;
        // The checks stop at the first failure, so `error` describes the first bad member and is
        // not overwritten by a later one.
        if (!ReadMember(list[i], "name", game.name, error, i) ||
            !ReadMember(list[i], "id", game.id, error, i) ||
            !ReadMember(list[i], "featureUrl", game.featureUrl, error, i))
            return false;
        read.listGames.push_back(std::move(game));
    }
    out = std::move(read);
    return true;
}

// When two games share an address, only the earlier one in the list gets the picture.
bool Promo::GivePicture(std::vector<PromoGame>& games, const std::string& featureUrl, const Sprite* picture) {
    for (PromoGame& game : games)
        if (game.featureUrl == featureUrl) {
            game.featureSprite = picture;
            return true;
        }
    return false;
}

void Promo::Download(const std::string& listUrl, Listener listener) {
    // The requests finish after this function has returned. The list callback and each picture
    // callback share one listener, which lives until the last of them is released.
    auto shared = std::make_shared<Listener>(std::move(listener));
    // Only a list of our own content may read files, and only inside the content folder.
    std::string fileRoot = IsFileAddress(listUrl) ? GameSettings::ContentFolder() : "";
    Http::Get({listUrl, Http::TimeoutSetting(), MAX_LIST_BYTES, fileRoot},
              [shared, listUrl, fileRoot](const HttpResponse& r) {
                  if (!shared->alive()) return;
                  if (!r.Ok()) return;  // logged by the web client; the list stays as it was
                  if (r.body.empty()) {
                      Log::Warn("promotion list ", listUrl, ": empty; the list stays as it was");
                      return;
                  }
                  PromoGames list;
                  std::string error;
                  if (!ParseList(r.body, list, error)) {
                      Log::Warn("promotion list ", listUrl, ": ", error, "; the list stays as it was");
                      return;
                  }
                  // Each address is requested once: a list with pictures A, B, A makes two
                  // requests. The addresses are copied out here because the next step moves the
                  // games away.
                  std::set<std::string> asked;
                  std::vector<std::string> addresses;
                  for (const PromoGame& game : list.listGames)
                      if (asked.insert(game.featureUrl).second) addresses.push_back(game.featureUrl);
                  shared->gotList(std::move(list.listGames));
                  for (const std::string& featureUrl : addresses) {
                      // A relative address is resolved against the list's own address.
                      std::string address = Http::Resolve(listUrl, featureUrl);
                      // The file root comes from the list and not from the picture's address, so a
                      // web list passes an empty root even for a picture with a file address.
                      Http::Get({address, Http::TimeoutSetting(), MAX_PICTURE_BYTES, fileRoot},
                                [shared, featureUrl, address](const HttpResponse& p) {
                                    // Asked again for each picture, since the reader may have gone
                                    // after taking the list.
                                    if (!shared->alive() || !p.Ok()) return;
                                    std::string error;
                                    const Sprite* picture = Sprite::FromPicture(address, p.body, error);
                                    if (!picture) {
                                        Log::Warn("promotion picture ", address, ": ", error);
                                        return;
                                    }
                                    // Passes the address as the list wrote it, not the resolved
                                    // one, because GivePicture compares it with `featureUrl`.
                                    shared->gotPicture(featureUrl, picture);
                                });
                  }
              });
}
