// CryptoUtil: digests of text (the names of save files) and the optional AES-256-CBC transform of
// save payloads, over OpenSSL. Not a general crypto layer: the key and IV rules are the save
// format's own. Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/SaveResult.h"

namespace Zumbra {

enum class HashAlgorithm { MD5 = 0, SHA1 = 1, SHA256 = 2 };

class CryptoUtil {
public:
    // The digest of the UTF-8 bytes of `text`, as lower-case hexadecimal, two digits per byte.
    static std::string Hash(std::string_view text, HashAlgorithm algorithm);

    // AES-256 in CBC mode with PKCS #7 padding over the whole array. The key is the key text padded
    // with spaces to 32 characters and cut to 32; the IV is the IV text (or, with none, the padded
    // key text) padded with spaces to 16 characters and cut to 16; both as UTF-8 bytes, so text
    // that is not ASCII makes a key of the wrong size and is refused (SaveErrc::Crypto).
    static SaveResult<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> data,
                                                         std::string_view key,
                                                         std::optional<std::string_view> iv = std::nullopt);
    // The inverse; wrong padding (a wrong key, damaged bytes) is SaveErrc::Crypto.
    static SaveResult<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> data,
                                                         std::string_view key,
                                                         std::optional<std::string_view> iv = std::nullopt);

    // The text padded with spaces to `characters` characters and cut to that many, as UTF-8.
    static std::string PadCut(std::string_view text, std::size_t characters);
};

}  // namespace Zumbra
