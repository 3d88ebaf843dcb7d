// GZipUtil: zlib deflate and inflate with the gzip wrapper (window bits 15 + 16).
#include "core/save/GZipUtil.h"

#include <zlib.h>

#include <string>

namespace Zumbra {

namespace {

// Packs and unpacks whole byte arrays as single gzip members. Compress reserves the worst case and
// deflates in one call, while Uncompress does not know the final size and inflates chunk by chunk
// up to the caller's limit. Each call has its own z_stream, which it ends on every path once
// started.
constexpr int GzipWindowBits = 15 + 16;

SaveError Error(SaveErrc code, const char* what, const z_stream& zs) {
    std::string message = what;
    // zlib leaves msg null when it has no text to give.
    if (zs.msg) message += std::string(": ") + zs.msg;
    return SaveError{code, message};
}

}  // namespace

SaveResult<std::vector<std::uint8_t>> GZipUtil::Compress(std::span<const std::uint8_t> data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return Error(SaveErrc::Io, "gzip: cannot start deflate", zs);
    // The bound is asked for after the init because it depends on the stream's settings; with that
    // much room a single Z_FINISH call can complete.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t size = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return SaveError{SaveErrc::Io, "gzip: deflate did not finish"};
    out.resize(size);
    return out;
}

SaveResult<std::vector<std::uint8_t>> GZipUtil::Uncompress(std::span<const std::uint8_t> data,
                                                           std::size_t maxBytes) {
    z_stream zs{};
    if (inflateInit2(&zs, GzipWindowBits) != Z_OK)
        return Error(SaveErrc::Io, "gzip: cannot start inflate", zs);
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[4096];
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t produced = sizeof chunk - zs.avail_out;
        // Checked before the append, so out never passes the limit: with maxBytes 5000, a first
        // full chunk of 4096 is kept and a second, making 8192, is refused.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&zs);
            return SaveError{SaveErrc::Damaged,
                             "gzip: more than " + std::to_string(maxBytes) + " bytes inflated"};
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_BUF_ERROR;  // input ended inside the stream
            break;
        }
    }
    const bool trailing = zs.avail_in != 0;
    // Built before inflateEnd, while the stream's message can still be read.
    SaveError error = Error(SaveErrc::Damaged, "gzip: damaged or truncated stream", zs);
    inflateEnd(&zs);
    // Tested before the trailing bytes, since input left over means something only after a
    // complete stream.
    if (rc != Z_STREAM_END) return error;
    if (trailing) return SaveError{SaveErrc::Damaged, "gzip: bytes after the end of the stream"};
    return out;
}

}  // namespace Zumbra
