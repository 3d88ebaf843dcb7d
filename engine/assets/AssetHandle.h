// AssetHandle: one hold on an asset loaded through Addressables. While any handle to it is held
// the asset stays in the cache and further loads of the same address share it; the last release
// drops it. Not copyable: each load is one handle, released once, by Release() or on destruction.
// The asset itself is immutable and shared: Get() hands out shared ownership, so a pointer taken
// from a handle stays valid even after the handle is released. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Engine {

class AssetHandle {
public:
    // What the cache keeps for one (content folder, type, address); shared by its handles.
    struct Entry {
        std::string key;      // the cache key, for the last release
        std::string address;  // "Stages/001"
        std::type_index type = typeid(void);
        std::shared_ptr<const void> asset;
        int handles = 0;  // handles held on it now
    };

    AssetHandle() = default;
    AssetHandle(AssetHandle&& other) noexcept : _entry(std::exchange(other._entry, nullptr)) {}
    AssetHandle& operator=(AssetHandle&& other) noexcept {
        if (this != &other) {
            Release();
            _entry = std::exchange(other._entry, nullptr);
        }
        return *this;
    }
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;
    ~AssetHandle() { Release(); }

    // Holds a loaded asset (false for a failed load and after Release).
    bool IsValid() const { return _entry != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // The address it was loaded from; empty when not valid.
    const std::string& Address() const;
    // The asset, if this handle holds one of type T; else nullptr.
    template <class T>
    std::shared_ptr<const T> Get() const {
        if (!_entry || _entry->type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(_entry->asset);
    }
    // Gives up this hold; safe to call twice.
    void Release();

private:
    friend class Addressables;
    explicit AssetHandle(std::shared_ptr<Entry> entry) : _entry(std::move(entry)) {}

    std::shared_ptr<Entry> _entry;
};

}  // namespace Engine
