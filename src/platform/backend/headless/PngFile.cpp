#include "platform/backend/headless/PngFile.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int BYTES_PER_PIXEL = 3;
constexpr Uint8 FILTER_UP = 2;  // each row as its difference to the row above: flat art packs well
constexpr size_t CHUNK_BYTES = 1 << 17;

void PutBigEndian(std::vector<Uint8>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Uint8>(v >> shift));
}

// Collects the file in memory chunk by chunk and hands it to the disk as it goes.
class Writer {
public:
    explicit Writer(std::FILE* f) : file(f) {}

    void Chunk(const char type[4], const Uint8* data, size_t size) {
        std::vector<Uint8> head;
        PutBigEndian(head, static_cast<uint32_t>(size));
        head.insert(head.end(), type, type + 4);
        uLong crc = crc32(0, head.data() + 4, 4);
        if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
        std::vector<Uint8> tail;
        PutBigEndian(tail, static_cast<uint32_t>(crc));
        Put(head.data(), head.size());
        Put(data, size);
        Put(tail.data(), tail.size());
    }
    void Put(const Uint8* data, size_t size) {
        if (ok && size > 0 && std::fwrite(data, 1, size, file) != size) Fail();
    }
    void Fail() {
        if (ok) why = errno ? std::strerror(errno) : "write failed";
        ok = false;
    }

    std::FILE* file;
    bool ok = true;
    std::string why;
};

// One row of the surface as RGB bytes, filtered against the row above (which it then replaces).
// The channels' places are given, so that the frame's own format gets a loop the compiler can
// widen; they are kept in locals, since the byte pointers could alias the surface's format.
void FilteredRow(const Uint32* pixels, int width, Uint32 rShift, Uint32 gShift, Uint32 bShift, Uint8* above,
                 Uint8* out) {
    for (int x = 0; x < width; ++x) {
        Uint32 p = pixels[x];
        Uint8 r = static_cast<Uint8>(p >> rShift), g = static_cast<Uint8>(p >> gShift),
              b = static_cast<Uint8>(p >> bShift);
        out[0] = static_cast<Uint8>(r - above[0]);
        out[1] = static_cast<Uint8>(g - above[1]);
        out[2] = static_cast<Uint8>(b - above[2]);
        above[0] = r, above[1] = g, above[2] = b;
        out += BYTES_PER_PIXEL;
        above += BYTES_PER_PIXEL;
    }
}

void FilteredRow(const SDL_Surface* s, int y, Uint8* above, Uint8* out) {
    const Uint32* pixels =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888)
        FilteredRow(pixels, s->w, 16, 8, 0, above, out);
    else
        FilteredRow(pixels, s->w, s->format->Rshift, s->format->Gshift, s->format->Bshift, above, out);
}

// Deflates the filtered rows straight into IDAT chunks.
bool WriteImageData(SDL_Surface* s, Writer& writer, std::string& error) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        error = "cannot start the compressor";
        return false;
    }
    size_t rowBytes = static_cast<size_t>(s->w) * BYTES_PER_PIXEL;
    std::vector<Uint8> above(rowBytes, 0), filtered(rowBytes + 1);
    std::vector<Uint8> out(CHUNK_BYTES);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    auto drain = [&](int flush) {
        int status = Z_OK;
        do {
            status = deflate(&z, flush);
            if (z.avail_out == 0 || (flush == Z_FINISH && status == Z_STREAM_END)) {
                writer.Chunk("IDAT", out.data(), out.size() - z.avail_out);
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
            }
        } while (writer.ok && (z.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END)) &&
                 status != Z_STREAM_ERROR);
    };
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && writer.ok; ++y) {
        filtered[0] = FILTER_UP;
        FilteredRow(s, y, above.data(), filtered.data() + 1);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        drain(Z_NO_FLUSH);
    }
    SDL_UnlockSurface(s);
    if (writer.ok) drain(Z_FINISH);
    deflateEnd(&z);
    return writer.ok;
}

void RemovePartial(const std::string& path) {
    std::error_code ec;
    // Only a file of our own making goes: never a device such as /dev/full.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

}  // namespace

namespace PngFile {

bool Write(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface || surface->format->BytesPerPixel != 4 || surface->w < 1 || surface->h < 1) {
        error = "not a 32-bit picture";
        return false;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    Writer writer(file);
    static const Uint8 SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    writer.Put(SIGNATURE, sizeof SIGNATURE);
    std::vector<Uint8> header;
    PutBigEndian(header, static_cast<uint32_t>(surface->w));
    PutBigEndian(header, static_cast<uint32_t>(surface->h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    writer.Chunk("IHDR", header.data(), header.size());
    bool written = WriteImageData(surface, writer, error);
    if (written) writer.Chunk("IEND", nullptr, 0);
    // A full disk often shows only when the buffer goes out.
    if (std::fflush(file) != 0) writer.Fail();
    if (std::fclose(file) != 0) writer.Fail();
    if (!written || !writer.ok) {
        if (error.empty()) error = writer.why;
        RemovePartial(path);
        return false;
    }
    return true;
}

}  // namespace PngFile
