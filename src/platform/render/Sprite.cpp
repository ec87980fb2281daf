/*
 * Turns a sprite name, or the bytes of a picture, into a Sprite that is kept from then on, and
 * makes textures of it on demand. Get resolves a name to a file, loads it and remembers the
 * answer, failures included; FromPicture checks bytes in hand and keeps one sprite per distinct
 * content. Either way the sprite holds its encoded bytes, and TextureFor decodes them when the
 * slot for the wanted size is empty. TextureFor gives nothing until TextureCache has a renderer.
 */
#include "platform/render/Sprite.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SvgSize.h"

#ifndef TRICKSTERS_EMOJI_DIR
#define TRICKSTERS_EMOJI_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

// Art of 250 x 100 pixels gets a native size of 2.5 x 1. Emoji do not use this; they are fitted to
// EMOJI_SIZE.
constexpr float PIXELS_PER_UNIT = 100;

std::string ContentDir() {
    Engine* engine = Engine::Current();
    if (engine && !engine->GetConfig().contentDir.empty()) return engine->GetConfig().contentDir;
    return TRICKSTERS_SOURCE_CONTENT;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The characters let through hold no dot, so a name carries no extension and cannot climb with
// "..": "props/crate" passes, while "/props", "crate.png" and "a//b" do not.
bool IsArtPath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.back() == '/') return false;
    for (char c : p)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '/') return false;
    return p.find("//") == std::string::npos;
}

// Hex digits with hyphens between them: "1f468-200d-1f469" passes, "-1f431" and "1f431.svg" do
// not.
bool IsEmojiCode(const std::string& code) {
    if (code.empty() || code.front() == '-' || code.back() == '-') return false;
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// The emoji set leaves the emoji presentation selector out of most file names.
std::string WithoutSelector(std::string code) {
    // Erases until none is left: "2764-fe0f-200d-1f525" becomes "2764-200d-1f525". It matches
    // lower case only, which Resolve has seen to before the call.
    for (size_t at; (at = code.find("-fe0f")) != std::string::npos;) code.erase(at, 5);
    return code;
}

bool IsPng(const std::string& b) {
    // Searching backwards from position 0 can match only at the start, so the rest of a long file
    // is not scanned.
    return b.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}
bool IsJpeg(const std::string& b) {
    return b.size() > 3 && b.rfind("\xFF\xD8\xFF", 0) == 0;
}

// The caller owns the surface and must free it; on null, IMG_GetError has the reason. Width and
// height count for an SVG only, and with both at 0 it comes out at its natural size.
SDL_Surface* Decode(const std::string& bytes, bool svg, int width, int height, bool jpeg = false) {
    // SDL_image keeps (leaks) what it parsed when an SVG comes out empty, so text that holds no
    // SVG at all never reaches it.
    if (svg && bytes.find("<svg") == std::string::npos) {
        IMG_SetError("no <svg> element");
        return nullptr;
    }
    // The stream reads from `bytes` without copying them, so it must not outlive this call; the
    // surface has pixels of its own.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (svg)
        s = width > 0 || height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    else if (jpeg)
        s = IMG_LoadJPG_RW(rw);
    else
        s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

// High byte first. The casts through uint8_t keep bytes of 0x80 and above from turning negative.
// The indexes are not checked here, so callers must make sure that at + 1 is inside the string.
unsigned Big16(const std::string& b, size_t at) {
    return (unsigned(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]);
}

}  // namespace

struct SpriteLoader {
    // The picture's size at scale 1: an SVG's from its root element when it states one, else from a
    // decode at the natural size (which also proves the file); nothing, logged, when it is unreadable.
    static std::optional<SvgSize> NaturalSize(const Sprite& sprite, const std::string& requested) {
        bool svg = sprite.format == Sprite::Format::Svg;
        if (svg)
            if (std::optional<SvgSize> stated = ReadSvgSize(sprite.bytes)) return stated;
        // Load sets only Svg or Png before calling this, so the JPEG flag can keep its default.
        SDL_Surface* natural = Decode(sprite.bytes, svg, 0, 0);
        if (!natural || natural->w <= 0 || natural->h <= 0) {
            Log::Error("sprite \"", requested, "\": ", sprite.file, " is not a readable ",
                       svg ? "SVG" : "PNG", " (", IMG_GetError(), ")");
            if (natural) SDL_FreeSurface(natural);
            return std::nullopt;
        }
        SvgSize size{natural->w, natural->h};
        SDL_FreeSurface(natural);
        return size;
    }

    // The sprite's canonical name and file; false with the reason when the name cannot name one.
    static bool Resolve(const std::string& requested, const std::string& contentDir, std::string& canonical,
                        fs::path& file, bool& isEmoji, std::string& error) {
        if (requested.rfind("emoji/", 0) == 0) {
            std::string code = requested.substr(6);
            // Lowered before anything else, so "emoji/1F431" and "emoji/1f431" share one canonical
            // name and therefore one sprite.
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (!IsEmojiCode(code)) {
                error = "an emoji is named by its code points in hex, like \"emoji/1f431\"";
                return false;
            }
            canonical = "emoji/" + code;
            isEmoji = true;
            std::vector<fs::path> folders;
            // Given an error_code, these file tests answer false on a failure instead of throwing.
            std::error_code ec;
            if (fs::is_directory(fs::path(contentDir) / "emoji", ec))
                folders.push_back(fs::path(contentDir) / "emoji");
            if (*TRICKSTERS_EMOJI_DIR) folders.push_back(TRICKSTERS_EMOJI_DIR);
            // The folder counts before the spelling: a file without the selector in the first
            // folder wins over the full name in the second.
            for (const fs::path& folder : folders)
                for (const std::string& c : {code, WithoutSelector(code)})
                    if (fs::is_regular_file(folder / (c + ".svg"), ec)) {
                        file = folder / (c + ".svg");
                        return true;
                    }
            error = folders.empty() ? "no emoji folder (run the setup step: npm ci)"
                                    : "no such emoji in " + folders.front().string();
            return false;
        }
        std::string path = requested.rfind("art/", 0) == 0 ? requested.substr(4) : requested;
        if (!IsArtPath(path) || path.find("..") != std::string::npos) {
            error = "a sprite is named \"emoji/<code points>\" or \"art/<name>\"";
            return false;
        }
        canonical = "art/" + path;
        isEmoji = false;
        std::error_code ec;
        // When both files exist, the SVG is taken.
        for (const char* ext : {".svg", ".png"}) {
            fs::path candidate = fs::path(contentDir) / "art" / (path + ext);
            if (fs::is_regular_file(candidate, ec)) {
                file = candidate;
                return true;
            }
        }
        error = "no art/" + path + ".svg or .png in " + contentDir;
        return false;
    }

    static std::unique_ptr<Sprite> Load(const std::string& requested, const std::string& canonical,
                                        const fs::path& file, bool isEmoji) {
        auto sprite = std::make_unique<Sprite>();
        sprite->name = canonical;
        sprite->file = file.string();
        sprite->format = file.extension() == ".png" ? Sprite::Format::Png : Sprite::Format::Svg;
        if (!ReadFile(file, sprite->bytes)) {
            Log::Error("sprite \"", requested, "\": cannot read ", sprite->file);
            return nullptr;
        }
        std::optional<SvgSize> size = NaturalSize(*sprite, requested);
        if (!size) return nullptr;
        float w = static_cast<float>(size->width), h = static_cast<float>(size->height);
        if (isEmoji) {
            float longest = std::max(w, h);
            // The longer side becomes EMOJI_SIZE and the other keeps the proportions, so a 36 x 18
            // picture is EMOJI_SIZE wide and half as tall.
            sprite->nativeSize = {Sprite::EMOJI_SIZE * w / longest, Sprite::EMOJI_SIZE * h / longest};
        } else {
            sprite->nativeSize = {w / PIXELS_PER_UNIT, h / PIXELS_PER_UNIT};
        }
        return sprite;
    }
};

// The returned pointer stays good while the program runs, as nothing is erased from either map.
// Since a null answer is kept too, a file added after a failed lookup is not noticed by the same
// request.
const Sprite* Sprite::Get(const std::string& requested) {
    // Keyed by the content directory too: each directory has its own art (tests use several).
    // Names as asked map to sprites (null: the fault was logged), so a frame's lookups touch no
    // files; spellings of one picture ("button", "art/button") share one sprite.
    static std::map<std::string, const Sprite*> byRequest;
    static std::map<std::string, std::unique_ptr<Sprite>> byCanonical;
    std::string contentDir = ContentDir();
    // The newline keeps directory and name apart, so that "a" with "bc" and "ab" with "c" do not
    // make the same key.
    std::string key = contentDir + '\n' + requested;
    if (auto it = byRequest.find(key); it != byRequest.end()) return it->second;

    const Sprite* sprite = nullptr;
    std::string canonical, error;
    fs::path file;
    bool isEmoji = false;
    if (!SpriteLoader::Resolve(requested, contentDir, canonical, file, isEmoji, error)) {
        Log::Error("sprite \"", requested, "\": ", error);
    } else {
        std::string canonicalKey = contentDir + '\n' + canonical;
        // A null from Load is stored as well, so an unreadable file is tried and logged once even
        // when several spellings ask for it.
        auto it = byCanonical.find(canonicalKey);
        if (it == byCanonical.end())
            it = byCanonical.emplace(canonicalKey, SpriteLoader::Load(requested, canonical, file, isEmoji))
                     .first;
        sprite = it->second.get();
    }
    byRequest.emplace(key, sprite);
    return sprite;
}

// Picks the first step that is large enough, and the last one for anything larger. This gives the
// closest fit only while RASTER_STEPS is in ascending order.
int Sprite::RasterStep(float pixels) {
    for (int step : RASTER_STEPS)
        if (pixels <= step) return step;
    return RASTER_STEPS.back();
}

// Null is an ordinary answer here: there may be no renderer, no budget left, or a failed decode or
// upload, so callers must be ready to draw without a texture.
SDL_Texture* Sprite::TextureFor(float pixels) const {
    if (!TextureCache::Renderer() || rasterFailed) return nullptr;
    // A PNG or JPEG has this one slot at its own size, whatever `pixels` says; an SVG has a slot
    // for each raster step.
    CachedTexture* slot = &whole;
    int width = 0, height = 0;
    if (format == Format::Svg) {
        int step = RasterStep(pixels);
        // The step came out of this same array, so the search finds it and the index is in range.
        size_t index = std::find(RASTER_STEPS.begin(), RASTER_STEPS.end(), step) - RASTER_STEPS.begin();
        slot = &steps[index];
        (nativeSize.x >= nativeSize.y ? width : height) = step;  // the other side keeps the proportions
    }
    // Comes before the budget test, so a texture made earlier is still returned when no new one
    // may be made.
    if (SDL_Texture* t = slot->Get()) return t;
    if (!TextureCache::MayMakeTexture()) return nullptr;  // a hidden frame's budget is spent: later

    TextureCache::Making making;
    SDL_Surface* surface = Decode(bytes, format == Format::Svg, width, height, format == Format::Jpeg);
    if (!surface) {
        Log::Error("sprite \"", name, "\": cannot rasterise ", file, ": ", IMG_GetError());
        // Makes the failure final: later calls return at the top without decoding or logging
        // again. A failed upload does not set it, so that is tried again at the next call.
        rasterFailed = true;
        return nullptr;
    }
    SDL_Texture* texture = TextureCache::Upload(surface);
    if (texture) slot->Set(texture, surface->w, surface->h);
    SDL_FreeSurface(surface);
    return texture;
}

// Reads the size from the header without decoding any pixels. The outputs may already be written
// when the answer is false, so use them only on true.
bool Sprite::PictureSize(const std::string& b, int& width, int& height) {
    if (IsPng(b)) {
        // The length test must come first: the reads below go up to byte 23.
        if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
        // Two halves make one big-endian 32-bit number: the bytes 00 00 01 2C give 300. With the
        // top bit set the int turns negative and fails the test below.
        width = int((Big16(b, 16) << 16) | Big16(b, 18));
        height = int((Big16(b, 20) << 16) | Big16(b, 22));
        return width > 0 && height > 0;
    }
    if (!IsJpeg(b)) return false;
    // The frame header (a start-of-frame marker) states the size; the segments before it are skipped.
    for (size_t at = 2; at + 9 < b.size();) {
        // The loop's bound leaves room for the furthest read in a turn, the width at at + 7 and at
        // + 8.
        if (uint8_t(b[at]) != 0xFF) return false;
        uint8_t marker = uint8_t(b[at + 1]);
        // A marker may be padded with extra 0xFF bytes; stepping by one reaches the last of them.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        unsigned length = Big16(b, at + 2);
        // C4, C8 and CC lie in the range of frame markers without being frame headers, so they are
        // skipped like other segments.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The header has one precision byte after its length, then the height before the
            // width.
            height = int(Big16(b, at + 5));
            width = int(Big16(b, at + 7));
            return width > 0 && height > 0;
        }
        // The length counts its own two bytes but not the marker's two, so a segment of length 16
        // moves on by 18. Less than 2 cannot be right, and ends the search.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// The same bytes under a second name return the first sprite, which keeps its first name. A
// refusal sets `error` and stores nothing, so the same bytes are checked again next time; a
// success leaves `error` as it was.
const Sprite* Sprite::FromPicture(const std::string& name, const std::string& bytes, std::string& error) {
    static std::map<std::string, std::unique_ptr<Sprite>> byBytes;
    if (auto it = byBytes.find(bytes); it != byBytes.end()) return it->second.get();
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    int w = 0, h = 0;
    if (!PictureSize(bytes, w, h)) {
        error = "the picture states no size";
        return nullptr;
    }
    // Tested on the stated size before Decode, so no pixel memory is spent on a picture over the
    // limit.
    if (w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than " +
                std::to_string(MAX_PICTURE_SIDE) + " either way";
        return nullptr;
    }
    bool jpeg = IsJpeg(bytes);
    // A trial run: it proves that the data decodes to the size the header states. The surface is
    // then dropped, because TextureFor decodes again from the stored bytes.
    SDL_Surface* decoded = Decode(bytes, false, 0, 0, jpeg);
    if (!decoded || decoded->w != w || decoded->h != h) {
        error = std::string("the picture does not decode (") +
                (decoded ? "its size differs" : IMG_GetError()) + ")";
        if (decoded) SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_FreeSurface(decoded);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->file = name;
    sprite->format = jpeg ? Format::Jpeg : Format::Png;
    sprite->bytes = bytes;
    sprite->nativeSize = {w / PIXELS_PER_UNIT, h / PIXELS_PER_UNIT};
    sprite->pivot = {0.5f, 0.5f};
    return byBytes.emplace(bytes, std::move(sprite)).first->second.get();
}
