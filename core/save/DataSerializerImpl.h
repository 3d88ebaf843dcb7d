// DataSerializerImpl: the key-value store under the saved progress. One file per key in one
// directory, named by the SHA-256 of the key; values cached in memory from a key's first use and
// written back only by Apply. A damaged file reads as missing and is moved aside to ".corrupt".
// Not the typed saved values (SaveData) and not the process-wide instance (DataSerializer). Owned by
// DataSerializer (or a test); main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/save/CacheData.h"
#include "core/save/DataSerializerConfig.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveResult.h"
#include "core/save/SaveValue.h"

namespace Zumbra {

class DataSerializerImpl {
public:
    // The folder of the saves inside the application's private data directory.
    static constexpr const char* SaveDirectoryName = "serialize_data";

    // A store over `saveDirectory`, created if missing (a failure is logged; writes then fail).
    explicit DataSerializerImpl(const std::filesystem::path& saveDirectory);
    ~DataSerializerImpl() { Changed(); }
    DataSerializerImpl(const DataSerializerImpl&) = delete;
    DataSerializerImpl& operator=(const DataSerializerImpl&) = delete;

    // Sets the key's value in the cache; it reaches the disk at the next Apply (at once with
    // `withApply`, whose error is returned). Types the format cannot hold do not compile.
    SaveStatus SetData(std::string_view key, const SaveValue& data, bool withApply = false);

    // The key's value when it exists with a type a T reader accepts (a skin and a 32-bit int read as
    // each other). None for a missing or removed key, a damaged file or a value of another type (each
    // of the last two logged once).
    template <SaveValueType T>
    std::optional<T> GetData(std::string_view key) {
        const std::optional<SaveValue> value = GetValue(key, SaveValue::TypeOf<T>());
        return value ? value->As<T>() : std::nullopt;
    }
    // `defaultValue` when the key does not exist (or cannot be read as a T); a removed key that is not
    // yet applied still exists and gives T's empty value.
    template <SaveValueType T>
    T GetData(std::string_view key, T defaultValue) {
        if (!ExistsData(key)) return defaultValue;
        if (IsRemoved(key)) return T{};
        return GetData<T>(key).value_or(defaultValue);
    }

    // How saved values are read: the key's value as a T; when the key is missing, removed or cannot be
    // read as a T, `defaultValue` is set in the cache (written at the next apply) and returned.
    template <SaveValueType T>
    T GetOrAddData(std::string_view key, T defaultValue) {
        if (std::optional<T> value = GetData<T>(key)) return *value;
        SetData(key, defaultValue);
        return defaultValue;
    }

    // The key has a cache entry (a removed one included) or a readable file. Loads the file if needed;
    // a damaged one is moved aside and the key does not exist.
    bool ExistsData(std::string_view key);
    // Marks the key removed (its file is deleted at the apply); nothing when it does not exist.
    SaveStatus RemoveData(std::string_view key, bool withApply = false);

    // Writes every changed key and deletes the files of removed ones, all together: after an error
    // (returned; every key stays unsaved for next time) or a crash, the files hold all the changes or
    // none. Leftovers of an interrupted write are deleted when a store opens.
    SaveStatus Apply();
    SaveStatus Apply(std::string_view key);
    // Deletes every file in the save directory, all at once (as a flush), then empties the cache.
    SaveStatus ClearAllData();

    void EnableEncryption(std::string key, std::optional<std::string> iv = std::nullopt);
    void EnableCompression(bool enable = true);
    // Loads each key's file into the cache now, so later reads do not touch the disk.
    void PreLoad(std::span<const std::string> keys);
    std::filesystem::path GetFilePath(std::string_view key) const;

    // Moves on every change of any store's values (a set, a removal, a clear, a store opened or
    // closed), never back: the per-frame watches of saved values read it first and read the saves
    // themselves only after it moved. Process-wide, so a new store never repeats an old count.
    static std::uint64_t ChangeCount() { return s_changes.load(std::memory_order_relaxed); }

    const std::filesystem::path& SaveDirectory() const { return _saveDirectory; }
    const DataSerializerConfig& Config() const { return config; }
    // The cache entry without loading anything; null when the key is not cached. Valid until the next
    // call that changes the store. For tools and tests.
    const CacheData* PeekCacheData(std::string_view key) const;
    // Test seam for the file writes (see SaveFile::FaultHook); empty for none.
    void SetFaultHook(SaveFile::FaultHook hook) { _faultHook = std::move(hook); }

private:
    // The key's entry, loading its file when it is not cached; null when there is none.
    CacheData* GetCacheData(std::string_view key);
    std::optional<SaveValue> GetValue(std::string_view key, SaveType wanted);
    bool IsRemoved(std::string_view key) const;
    // Moves a file that cannot serve its key to its name + ".corrupt" and logs why.
    void SetAside(std::string_view key, const std::filesystem::path& file, const std::string& reason);

    static void Changed() { s_changes.fetch_add(1, std::memory_order_relaxed); }

    inline static std::atomic<std::uint64_t> s_changes{0};
    std::filesystem::path _saveDirectory;
    DataSerializerConfig config;
    std::map<std::string, CacheData, std::less<>> cacheDict;
    SaveFile::FaultHook _faultHook;
};

}  // namespace Zumbra
