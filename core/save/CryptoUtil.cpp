// CryptoUtil: OpenSSL EVP one-shot digests and a CBC cipher context per call.
#include "core/save/CryptoUtil.h"

#include <openssl/evp.h>

#include <cassert>
#include <memory>

namespace Zumbra {

namespace {

// Turns text into digests and payloads into AES-256-CBC bytes through OpenSSL. Encrypt and Decrypt
// differ only in the flag they hand to Run, which fits the key and IV texts with PadCut, checks
// their byte sizes and drives one cipher context from setup to the final block. Its failures come
// back as SaveErrc::Crypto, and no state outlives a call. Hash shares nothing with the cipher
// path.
constexpr std::size_t KeyBytes = 32;
constexpr std::size_t IvBytes = 16;

// Lets unique_ptr free the context, so the early error returns in Run release it too.
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

SaveError CryptoError(std::string message) {
    return SaveError{SaveErrc::Crypto, std::move(message)};
}

SaveResult<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> data,
                                          std::string_view keyText, std::optional<std::string_view> ivText) {
    const std::string paddedKey = CryptoUtil::PadCut(keyText, KeyBytes);
    // With no IV text the IV is the first 16 characters of the padded key; an IV text that is
    // present but empty gives 16 spaces instead.
    const std::string iv = CryptoUtil::PadCut(ivText ? *ivText : std::string_view(paddedKey), IvBytes);
    // PadCut counts characters, but the cipher needs bytes: 32 two-byte letters leave PadCut as 64
    // bytes and stop here. OpenSSL gets bare pointers below and could not notice a wrong size
    // itself.
    if (paddedKey.size() != KeyBytes)
        return CryptoError("Specified key is not a valid size for this algorithm.");
    if (iv.size() != IvBytes)
        return CryptoError(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    // EVP lengths are int; the margin of 32 keeps the padded result within int as well.
    if (data.size() > static_cast<std::size_t>(INT32_MAX) - 32) return CryptoError("data too large");

    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return CryptoError("cannot create a cipher context");
    const auto* key = reinterpret_cast<const unsigned char*>(paddedKey.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, ivBytes, encrypt ? 1 : 0) != 1)
        return CryptoError("cannot set up AES-256-CBC");

    // Padding adds 1 to 16 bytes, so one spare block is enough: 15 bytes encrypt to 16, and 16
    // bytes to 32.
    std::vector<std::uint8_t> out(data.size() + IvBytes);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return CryptoError(encrypt ? "encryption failed" : "decryption failed");
    // Decrypting, this call checks and strips the padding, so a wrong key usually shows here and
    // not in the update above.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return CryptoError(encrypt ? "encryption failed" : "Padding is invalid and cannot be removed.");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::string CryptoUtil::PadCut(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool starts = (b & 0xc0) != 0x80;  // not a continuation byte
        // The cut falls only where a new character starts, so the continuation bytes of the last
        // one kept are still copied.
        if (starts && count == characters) break;
        if (starts) ++count;
        out += text[i];
    }
    // The loop stops before count can pass the limit, so this subtraction cannot wrap.
    out.append(characters - count, ' ');
    return out;
}

std::string CryptoUtil::Hash(std::string_view text, HashAlgorithm algorithm) {
    const EVP_MD* md = algorithm == HashAlgorithm::MD5    ? EVP_md5()
                       : algorithm == HashAlgorithm::SHA1 ? EVP_sha1()
                                                          : EVP_sha256();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    [[maybe_unused]] const int ok = EVP_Digest(text.data(), text.size(), digest, &size, md, nullptr);
    assert(ok == 1 && "a digest of memory cannot fail short of a broken OpenSSL");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    // High half first: the byte 0xa7 becomes "a7", and a 32-byte SHA-256 digest becomes 64
    // characters.
    for (unsigned int i = 0; i < size; ++i) {
        out[2 * i] = Hex[digest[i] >> 4];
        out[2 * i + 1] = Hex[digest[i] & 0xf];
    }
    return out;
}

SaveResult<std::vector<std::uint8_t>> CryptoUtil::Encrypt(std::span<const std::uint8_t> data,
                                                          std::string_view key,
                                                          std::optional<std::string_view> iv) {
    return Run(true, data, key, iv);
}

SaveResult<std::vector<std::uint8_t>> CryptoUtil::Decrypt(std::span<const std::uint8_t> data,
                                                          std::string_view key,
                                                          std::optional<std::string_view> iv) {
    return Run(false, data, key, iv);
}

}  // namespace Zumbra
