// DataSerializerConfig: the options of the save store: the optional encryption key and IV and the
// compression switch. The game never turns either transform on; they exist so that files written
// with them can still be read. Plain data, owned by the store.
#pragma once

#include <optional>
#include <string>

namespace Zumbra {

struct DataSerializerConfig {
    std::optional<std::string> CryptKey;  // none (or empty): no encryption
    std::optional<std::string> CryptIv;   // none: derived from the key
    bool EnableCompression = false;

    bool Encrypts() const { return CryptKey && !CryptKey->empty(); }
};

}  // namespace Zumbra
