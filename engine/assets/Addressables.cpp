// Addressables: address checks, the cache of parsed assets, and loading.
#include "engine/assets/Addressables.h"

#include <cassert>
#include <exception>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/assets/ContentDom.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

namespace Engine {

namespace {

constexpr std::size_t MaxAddressLength = 200;

// The cache: one entry per (content root, type, address) while any handle holds it.
std::unordered_map<std::string, std::shared_ptr<AssetHandle::Entry>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AssetHandle::Entry>> cache;
    return cache;
}

// The hold on released assets (see HoldReleased): its depth and the entries parked under it.
struct ReleaseHold {
    int depth = 0;
    int generation = 0;  // counts the holds
    struct Parked {
        std::shared_ptr<AssetHandle::Entry> entry;
        int generation;
    };
    std::vector<Parked> parked;
};
ReleaseHold& Hold() {
    static ReleaseHold hold;
    return hold;
}

std::string CacheKey(std::string_view address, std::type_index type) {
    std::string key = Resources::ContentRoot().string();
    key += '\n';
    key += type.name();
    key += '\n';
    key += address;
    return key;
}

// An address as it can be shown in a log line: quoted, control bytes escaped, cut when long.
std::string Printable(std::string_view address) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < address.size() && i < 80; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (address.size() > 80) out += "...";
    return out + "\"";
}

bool AddressCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Checks the address and logs a refusal; true when it may be looked up.
bool Admit(std::string_view address) {
    std::string why;
    if (Addressables::IsValidAddress(address, &why)) return true;
    spdlog::error("Content: refused address {}: {}", Printable(address), why);
    return false;
}

}  // namespace

bool Addressables::IsValidAddress(std::string_view address, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (address.empty()) return fail("empty");
    if (address.size() > MaxAddressLength) return fail("too long");
    if (address.find('\0') != std::string_view::npos) return fail("contains a NUL character");
    if (address.find('\\') != std::string_view::npos) return fail("contains a backslash");
    if (address.front() == '/' || (address.size() > 1 && address[1] == ':'))
        return fail("an absolute path; addresses are relative to the content folder");
    std::size_t start = 0;
    while (start <= address.size()) {
        std::size_t end = address.find('/', start);
        if (end == std::string_view::npos) end = address.size();
        const std::string_view segment = address.substr(start, end - start);
        if (segment.empty()) return fail("has an empty segment");
        if (segment == "..") return fail("\"..\" would leave the content folder");
        if (segment.front() == '.') return fail("a segment starts with '.'");
        for (char c : segment)
            if (!AddressCharacter(c)) return fail("only letters, digits, '_', '-', '.' and '/' are allowed");
        start = end + 1;
    }
    return true;
}

bool Addressables::Exists(std::string_view address) {
    if (!Admit(address)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Resources::PathOf(address), ec);
}

std::string Addressables::FormatAddress(std::string_view pattern, long long number) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t close =
            pattern.compare(i, 2, "{0") == 0 ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view format = pattern.substr(i + 2, close - i - 2);
            const bool zeros = format.size() > 1 && format[0] == ':' &&
                               format.find_first_not_of('0', 1) == std::string_view::npos;
            if (format.empty() || zeros) {
                const std::size_t width = zeros ? format.size() - 1 : 0;
                // Digits of the magnitude; unsigned, so that the lowest value has one too.
                const unsigned long long magnitude = number < 0
                                                         ? 0ull - static_cast<unsigned long long>(number)
                                                         : static_cast<unsigned long long>(number);
                std::string digits = std::to_string(magnitude);
                if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
                if (number < 0) out += '-';
                out += digits;
                i = close + 1;
                continue;
            }
            assert(!"FormatAddress: only {0} and {0:000} are understood");
        }
        out += pattern[i++];
    }
    return out;
}

AssetHandle Addressables::LoadAs(std::string_view address, std::type_index type, const Parser& parse,
                                 const CleanParser& parseClean) {
    if (!Admit(address)) return {};
    auto& cache = Cache();
    std::string key = CacheKey(address, type);
    if (auto it = cache.find(key); it != cache.end()) {
        ++it->second->handles;
        return AssetHandle(it->second);
    }

    const std::string name(address);
    std::error_code ec;
    if (!std::filesystem::exists(Resources::PathOf(address), ec)) {
        spdlog::error("Content: {}: not found ({})", name, Resources::PathOf(address).string());
        return {};
    }
    const std::optional<std::string> text = Resources::LoadText(address);
    if (!text) return {};  // logged by Resources
    std::shared_ptr<const void> asset;
    try {
        simdjson::dom::element dom;
        if (parseClean && ContentDom::Parse(*text, dom) && dom.is_object()) asset = parseClean(name, dom);
        // Not read quickly: read through nlohmann's tree, which names every problem.
        if (!asset) {
            const nlohmann::json root = FieldReader::ParseObject(name, *text);
            if (root.is_null()) return {};  // logged by the reader
            asset = parse(name, root);
        }
    } catch (const std::exception& e) {
        // An asset type that read a value it could not take (a JSON type or range error).
        spdlog::error("Content: {}: cannot be used: {}", name, e.what());
        return {};
    }
    if (!asset) return {};  // the asset type logged why

    auto entry = std::make_shared<AssetHandle::Entry>();
    entry->key = std::move(key);
    entry->address = name;
    entry->type = type;
    entry->asset = std::move(asset);
    entry->handles = 1;
    cache.emplace(entry->key, entry);
    return AssetHandle(std::move(entry));
}

void Addressables::ReleaseEntry(AssetHandle::Entry& entry) {
    assert(entry.handles > 0);
    if (--entry.handles > 0) return;
    auto& cache = Cache();
    auto it = cache.find(entry.key);
    if (it == cache.end() || it->second.get() != &entry) return;
    if (ReleaseHold& hold = Hold(); hold.depth > 0)
        hold.parked.push_back({it->second, hold.generation});
    else
        cache.erase(it);
}

void Addressables::HoldReleased() {
    if (Hold().depth++ == 0) ++Hold().generation;
}

void Addressables::EndHoldReleased() {
    ReleaseHold& hold = Hold();
    assert(hold.depth > 0);
    if (--hold.depth > 0) return;
    // Parked under one of the last few holds: kept (a clip let go as soon as its model was read is
    // read again by a later scene). Parked earlier and not claimed since: dropped.
    auto& cache = Cache();
    std::erase_if(hold.parked, [&](const ReleaseHold::Parked& p) {
        if (p.entry->handles > 0) return true;  // claimed again; parked anew at its next release
        if (hold.generation - p.generation < ParkedHolds - 1) return false;
        if (auto it = cache.find(p.entry->key); it != cache.end() && it->second == p.entry) cache.erase(it);
        return true;
    });
}

int Addressables::HandleCount(std::string_view address) {
    const std::string root = Resources::ContentRoot().string();
    int count = 0;
    for (const auto& [key, entry] : Cache())
        if (entry->address == address && key.compare(0, root.size(), root) == 0 && key[root.size()] == '\n')
            count += entry->handles;
    return count;
}

std::size_t Addressables::CachedCount() {
    std::size_t held = 0;
    for (const auto& [key, entry] : Cache())
        if (entry->handles > 0) ++held;
    return held;
}

const std::string& AssetHandle::Address() const {
    static const std::string none;
    return _entry ? _entry->address : none;
}

void AssetHandle::Release() {
    if (auto entry = std::exchange(_entry, nullptr)) Addressables::ReleaseEntry(*entry);
}

}  // namespace Engine
