// Addressables: content by address. "Stages/001" is content/Stages/001.json under the content root
// (Resources::ContentRoot). Loads are synchronous and typed; parsed assets are cached and shared
// for as long as a handle holds them. Not a file system: an address is outside input, and anything
// that could reach outside the content root is refused with a log line. Main thread only.
//
// An asset type T says how it is built from its file:
//     static std::shared_ptr<T> FromContent(const std::string& address, const nlohmann::json& root);
// returning nullptr when the file cannot serve (it logs why). Addressables has already logged a
// missing file or one that is not a JSON object; `root` is always an object. A type may also read
// straight from simdjson's tree (ContentDom):
//     static std::shared_ptr<T> FromCleanContent(const std::string& address,
//                                                const simdjson::dom::element& root);
// returning nullptr, without a log line, for anything it would not read exactly as FromContent
// does without a problem; FromContent then reads the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetHandle.h"

namespace simdjson::dom {
class element;
}

namespace Engine {

class Addressables {
public:
    // Whether the address is well formed and content exists there. A refused address is logged;
    // one that is merely absent is not.
    static bool Exists(std::string_view address);

    // Loads the asset of type T at the address and returns a handle to it. A refused or missing
    // address, or a malformed file, is logged once and gives a handle that is not valid.
    template <class T>
    static AssetHandle Load(std::string_view address) {
        const Parser parse = [](const std::string& a, const nlohmann::json& root) {
            return std::shared_ptr<const void>(T::FromContent(a, root));
        };
        if constexpr (requires(const std::string& a, const simdjson::dom::element& root) {
                          T::FromCleanContent(a, root);
                      })
            return LoadAs(address, typeid(T), parse,
                          [](const std::string& a, const simdjson::dom::element& root) {
                              return std::shared_ptr<const void>(T::FromCleanContent(a, root));
                          });
        else
            return LoadAs(address, typeid(T), parse);
    }

    // An address from a pattern and a number: "{0}" is the number, "{0:000}" the number zero-padded
    // to at least as many digits as there are zeros ("Stages/{0:000}" with 7 gives "Stages/007",
    // with 1234 "Stages/1234"). Other text is kept as it is.
    static std::string FormatAddress(std::string_view pattern, long long number);

    // Whether an address may be looked up: segments of letters, digits, '_', '-' and '.', split by
    // '/', none empty and none starting with '.'. On false, `why` says what is wrong.
    static bool IsValidAddress(std::string_view address, std::string* why = nullptr);

    // Handles held now on the asset at this address under the current content root, over all types.
    static int HandleCount(std::string_view address);
    // Assets in the cache now held by at least one handle.
    static std::size_t CachedCount();

    // While held, an asset whose last handle goes stays parked in the cache, so that a load of the
    // same address takes it again without reading its file, until the end of the ParkedHolds-th
    // hold from the one it was parked under, which drops it if still unclaimed. The scene manager
    // holds across each scene load and the new scene's first frame: what the old scene let go and
    // a later one loads again (the swarm's models and clips, the same stage on a retry, past a
    // result or wardrobe scene between) is parsed once for the run, and what no scene wants goes a
    // few loads later. Holds nest.
    static constexpr int ParkedHolds = 3;
    static void HoldReleased();
    static void EndHoldReleased();

private:
    friend class AssetHandle;
    using Parser = std::function<std::shared_ptr<const void>(const std::string&, const nlohmann::json&)>;
    using CleanParser =
        std::function<std::shared_ptr<const void>(const std::string&, const simdjson::dom::element&)>;
    static AssetHandle LoadAs(std::string_view address, std::type_index type, const Parser& parse,
                              const CleanParser& parseClean = nullptr);
    static void ReleaseEntry(AssetHandle::Entry& entry);
};

}  // namespace Engine
