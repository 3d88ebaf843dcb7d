// GZipUtil: the optional compression of save payloads: one gzip member (RFC 1952) over zlib, with a
// bare header (no name, no time, Unix). Not a stream: whole arrays in and out, for small files.
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/save/SaveResult.h"

namespace Zumbra {

class GZipUtil {
public:
    static SaveResult<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> data);
    // One gzip member and nothing after it; more than `maxBytes` of output is refused (Damaged), so
    // a small hostile file cannot inflate into a large allocation.
    static SaveResult<std::vector<std::uint8_t>> Uncompress(std::span<const std::uint8_t> data,
                                                            std::size_t maxBytes);
};

}  // namespace Zumbra
