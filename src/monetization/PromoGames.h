// The promotion list: the other games we advertise, downloaded at run time. Its file is JSON,
//   {"listGames": [{"name": "...", "id": "<store product id>", "featureUrl": "<picture address>"}, ...]}
// (other members are ignored). A picture address may be relative to the list's own address. A list
// fetched from the web may only point at web pictures; a list of the game's own content (a file
// address) may point at its files too.
//
// The download is the same for every reader of the list: the list, then every picture side by side,
// each picture going to the first game whose "featureUrl" is its address.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Sprite;

struct PromoGame {
    std::string name;                       // display name, and the analytics label
    std::string id;                         // store product identifier
    std::string featureUrl;                 // the picture's address
    const Sprite* featureSprite = nullptr;  // null until the picture has arrived
};

struct PromoGames {
    std::vector<PromoGame> listGames;
};

namespace Promo {

constexpr size_t MAX_LIST_BYTES = 256 * 1024;
constexpr size_t MAX_PICTURE_BYTES = 2 * 1024 * 1024;
constexpr size_t MAX_GAMES = 32;

// Reads a list; false with the reason (and `out` untouched) when it is not one.
bool ParseList(const std::string& text, PromoGames& out, std::string& error);

// Gives `picture` to the first game whose "featureUrl" is `featureUrl`; false when none has it.
bool GivePicture(std::vector<PromoGame>& games, const std::string& featureUrl, const Sprite* picture);

struct Listener {
    std::function<bool()> alive;  // false once the reader is gone: nothing more is delivered
    std::function<void(std::vector<PromoGame>)> gotList;
    std::function<void(const std::string& featureUrl, const Sprite* picture)> gotPicture;
};

// Downloads the list at `listUrl` and then its pictures. Failures are logged and deliver nothing.
void Download(const std::string& listUrl, Listener listener);

}  // namespace Promo
