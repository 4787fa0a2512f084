/*
 * Encodes an RGBA8 image as a PNG, compressing bands of rows in parallel. WritePng splits the
 * rows, DeflateBand filters and deflates each band into its own Band, and the results are joined
 * in row order into one zlib stream with a combined checksum. The file is opened only after every
 * band has succeeded, so a compression failure leaves an existing file as it was.
 */
#include "app/desktop/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace app {

namespace {

struct Band {
    std::vector<std::uint8_t> deflated;
    // 1 is the Adler-32 of no data, the value every such checksum starts from.
    uLong adler = 1;
    uLong length = 0;  // filtered bytes in
    bool ok = false;
};

// Rows [first, last) with the Up filter (each byte less the one above it), deflated as a run of
// raw blocks: the last band finishes the stream, the others end on a byte boundary so that the
// bands can simply follow one another.
void DeflateBand(const std::uint8_t* rgba, std::size_t rowBytes, int first, int last, bool final, Band& band) {
    // Each row takes one byte more than its pixels, for the filter type in front.
    std::vector<std::uint8_t> filtered(static_cast<std::size_t>(last - first) * (rowBytes + 1));
    std::uint8_t* out = filtered.data();
    for (int y = first; y < last; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * rowBytes;
        *out++ = 2;  // Up
        // The first row has nothing above it, which the filter counts as zeros, so its bytes are
        // copied as they are.
        if (y == 0) {
            std::copy(row, row + rowBytes, out);
        } else {
            // Read from the unfiltered source, so a band's first row can use the last row of the
            // band before without waiting for it.
            const std::uint8_t* above = row - rowBytes;
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and a reader gets 250
            // + 16 = 266, which wraps to 10.
            for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
        }
        out += rowBytes;
    }
    band.length = static_cast<uLong>(filtered.size());
    band.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));

    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer; WritePng adds one of
    // each around the joined bands. On failure band.ok stays false.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, band.length) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.deflated.data();
    z.avail_out = static_cast<uInt>(band.deflated.size());
    const int rc = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = final ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

// Appends v with its high byte first, as PNG fields and the zlib trailer need it: 0x01020304
// becomes 01 02 03 04.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

bool WriteChunk(std::FILE* file, const char type[4], const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> head;
    PutU32(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // The checksum covers type and data but not the length. Empty data is skipped because crc32 on
    // a null buffer returns the starting value and would lose the type's part.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<std::uint8_t> tail;
    PutU32(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // IDAT's length is 32 bits; images this game makes stay far below it.
    if (static_cast<double>(rowBytes + 1) * height > 0x7fffffff) return false;

    // hardware_concurrency may return 0, hence the lower bound of 1; the upper bound gives every
    // band at least one row.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(4, height));
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    {
        std::vector<std::thread> workers;
        for (int b = 0; b < bands; ++b) {
            // Each band starts where the one before ends, so no row is lost to rounding: 10 rows
            // in 4 bands split at 0, 2, 5, 7 and 10.
            const int first = height * b / bands, last = height * (b + 1) / bands;
            const bool final = b == bands - 1;
            // parts has its full size before any thread starts, so these references stay valid.
            Band& band = parts[static_cast<std::size_t>(b)];
            // The last band runs on the calling thread while the workers do the others.
            if (final) DeflateBand(rgba, rowBytes, first, last, true, band);
            else workers.emplace_back(DeflateBand, rgba, rowBytes, first, last, false, std::ref(band));
        }
        for (std::thread& t : workers) t.join();
    }

    std::vector<std::uint8_t> idat = {0x78, 0x01};  // deflate, 32 KB window, fastest level
    uLong adler = 1;
    for (const Band& band : parts) {
        if (!band.ok) return false;
        idat.insert(idat.end(), band.deflated.begin(), band.deflated.end());
        // Needs the length of the second part, counted in filtered bytes before compression.
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    PutU32(idat, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, file.get()) == sizeof kSignature &&
              WriteChunk(file.get(), "IHDR", header.data(), header.size()) &&
              WriteChunk(file.get(), "IDAT", idat.data(), idat.size()) && WriteChunk(file.get(), "IEND", nullptr, 0);
    // Closed by hand because buffered data may fail to reach the disk only now. fclose stands
    // first so that it runs even when a write failed, and release keeps the pointer from closing
    // the file again.
    ok = std::fclose(file.release()) == 0 && ok;
    return ok;
}

}  // namespace app
