// DataSerializerImpl: the cache, loading, applying and the handling of damaged files.
#include "core/save/DataSerializerImpl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/save/CryptoUtil.h"

namespace Zumbra {

// Keeps saved values in a map and moves them between memory and one file per key. Reads go through
// GetCacheData, which loads the file when the key is not cached; SetData and RemoveData mark
// entries, and Apply turns the marks into writes and deletions through SaveFile. An entry with
// Saved false is pending, and Disabled tells a deletion from a write. Changes to values or options
// also move the process-wide count that watchers poll.
DataSerializerImpl::DataSerializerImpl(const std::filesystem::path& saveDirectory)
    : _saveDirectory(saveDirectory) {
    Changed();
    std::error_code ec;
    std::filesystem::create_directories(saveDirectory, ec);
    if (ec) {
        spdlog::error("Save: cannot create the save directory {}: {}", saveDirectory.string(), ec.message());
        return;
    }
    // The resolved path no longer depends on the working directory; if resolving fails, the path
    // stays as given.
    if (auto canonical = std::filesystem::weakly_canonical(saveDirectory, ec); !ec)
        _saveDirectory = canonical;
    // Runs after the path is resolved, so that it looks beside the same directory name that later
    // set writes use.
    SaveFile::RemoveLeftovers(_saveDirectory);
}

std::filesystem::path DataSerializerImpl::GetFilePath(std::string_view key) const {
    // Hashing gives each name the same length and only hexadecimal digits, so a key may hold
    // slashes or be long.
    return _saveDirectory / CryptoUtil::Hash(key, HashAlgorithm::SHA256);
}

const CacheData* DataSerializerImpl::PeekCacheData(std::string_view key) const {
    const auto it = cacheDict.find(key);
    return it == cacheDict.end() ? nullptr : &it->second;
}

bool DataSerializerImpl::IsRemoved(std::string_view key) const {
    const CacheData* entry = PeekCacheData(key);
    return entry && entry->Disabled;
}

void DataSerializerImpl::SetAside(std::string_view key, const std::filesystem::path& file,
                                  const std::string& reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    // rename() replaces an older .corrupt of the same key in one step.
    if (::rename(file.c_str(), aside.c_str()) == 0)
        spdlog::warn("Save: key \"{}\": file {} cannot be read ({}); the key reads as missing; moved to {}",
                     key, file.string(), reason, aside.string());
    else
        spdlog::warn(
            "Save: key \"{}\": file {} cannot be read ({}); the key reads as missing; could not move it "
            "aside: {}",
            key, file.string(), reason, std::strerror(errno));
}

// A failed load caches nothing, so the next call for the key goes to the disk again. After damage
// that call normally finds no file, because SetAside has moved it, and the warning is not
// repeated.
CacheData* DataSerializerImpl::GetCacheData(std::string_view key) {
    if (auto it = cacheDict.find(key); it != cacheDict.end()) return &it->second;
    const std::filesystem::path path = GetFilePath(key);
    SaveResult<SaveValue> read = SaveFile::Read(path, config);
    if (!read) {
        switch (read.Error().Code) {
            case SaveErrc::NotFound:
                break;
            case SaveErrc::Damaged:
                SetAside(key, path, read.Error().Message);
                break;
            default:
                // The disk refused, the bytes may be fine: leave the file where it is.
                spdlog::error("Save: key \"{}\": {}; the key reads as missing", key, read.Error().Message);
                break;
        }
        return nullptr;
    }
    // Loaded entries start as Saved, since memory and file agree. Map nodes do not move, so the
    // returned pointer survives the insertion of other keys.
    auto [it, added] = cacheDict.emplace(std::string(key), CacheData{read.Value(), true, false});
    return &it->second;
}

std::optional<SaveValue> DataSerializerImpl::GetValue(std::string_view key, SaveType wanted) {
    CacheData* entry = GetCacheData(key);
    if (!entry || entry->Disabled) return std::nullopt;
    const SaveType stored = entry->Data.Type();
    if (SaveValue::Readable(stored, wanted)) return entry->Data;
    const std::string reason =
        std::string("holds a ") + SaveValue::TypeName(stored) + ", read as a " + SaveValue::TypeName(wanted);
    // A saved entry mirrors its file, so both have to go: the entry is dropped and the file set
    // aside. An unsaved one exists only in memory, and the file may hold something else, so it is
    // logged and kept.
    if (entry->Saved) {
        // The file holds a value of another type than the game reads this key as: as damaged.
        cacheDict.erase(cacheDict.find(key));
        SetAside(key, GetFilePath(key), reason);
    } else {
        spdlog::error("Save: key \"{}\" {}", key, reason);
    }
    return std::nullopt;
}

// Does not load the old file, so a set costs no read and works over a damaged one. It also cancels
// a pending removal, and an equal value is still marked for writing.
SaveStatus DataSerializerImpl::SetData(std::string_view key, const SaveValue& data, bool withApply) {
    Changed();
    if (auto it = cacheDict.find(key); it != cacheDict.end())
        it->second.ChangeData(data);
    else
        cacheDict.emplace(std::string(key), CacheData{data, false, false});
    return withApply ? Apply(key) : SaveStatus{};
}

bool DataSerializerImpl::ExistsData(std::string_view key) {
    return GetCacheData(key) != nullptr;
}

SaveStatus DataSerializerImpl::RemoveData(std::string_view key, bool withApply) {
    // The file is loaded first because the removal mark needs an entry to sit on. That entry stays
    // cached until the apply and hides the file, which would otherwise be read again.
    if (CacheData* entry = GetCacheData(key)) {
        Changed();
        entry->Saved = false;
        entry->Disabled = true;
    }
    return withApply ? Apply(key) : SaveStatus{};
}

SaveStatus DataSerializerImpl::Apply(std::string_view key) {
    const auto it = cacheDict.find(key);
    // A key that is not cached has nothing pending, so its file is left alone.
    if (it == cacheDict.end() || it->second.Saved) return {};
    const std::filesystem::path path = GetFilePath(key);
    if (it->second.Disabled) {
        std::error_code ec;
        // A file that is already missing is no error here, so a key that was set and removed
        // without an apply between them is still cleared.
        std::filesystem::remove(path, ec);
        if (ec) {
            spdlog::error("Save: key \"{}\": cannot delete {}: {}", key, path.string(), ec.message());
            return SaveError{SaveErrc::Io, "delete " + path.string() + ": " + ec.message()};
        }
        // Reached only once the file is gone; after an error the entry stays pending and the next
        // apply tries again.
        cacheDict.erase(it);
        return {};
    }
    SaveStatus status = SaveFile::Write(it->second.Data, path, config, _faultHook);
    if (status) it->second.Saved = true;
    return status;
}

SaveStatus DataSerializerImpl::Apply() {
    std::vector<std::map<std::string, CacheData, std::less<>>::iterator> changed;
    // Collects iterators, which stay valid in a map while other entries are erased in the last
    // loop.
    for (auto it = cacheDict.begin(); it != cacheDict.end(); ++it)
        if (!it->second.Saved) changed.push_back(it);
    if (changed.empty()) return {};
    // One key is replaced in place, which is all-or-nothing already.
    if (changed.size() == 1) return Apply(changed.front()->first);
    // More keys reach the disk together: all of them, or none.
    std::vector<SaveFile::SetEntry> entries;
    entries.reserve(changed.size());
    for (const auto& it : changed) {
        // An entry without bytes asks WriteSet to delete that name. With two keys set and one
        // removed, the set has two entries with bytes and one without.
        SaveFile::SetEntry entry{GetFilePath(it->first).filename().string(), std::nullopt};
        if (!it->second.Disabled) {
            auto bytes = SaveFile::Encode(it->second.Data, config);
            if (!bytes) {
                spdlog::error("Save: key \"{}\": {}", it->first, bytes.Error().Message);
                // Encoding comes before any file is touched, so one failing key leaves the disk
                // and the marks as they were.
                return bytes.Error();
            }
            entry.Bytes = std::move(bytes).Value();
        }
        entries.push_back(std::move(entry));
    }
    if (SaveStatus status = SaveFile::WriteSet(_saveDirectory, entries, _faultHook); !status) return status;
    // The marks change only after the whole set is written, so a failed flush leaves each key
    // pending.
    for (const auto& it : changed) {
        if (it->second.Disabled)
            cacheDict.erase(it);
        else
            it->second.Saved = true;
    }
    return {};
}

SaveStatus DataSerializerImpl::ClearAllData() {
    // Swapped for an empty set in one step, so that a crash part way does not leave some keys.
    std::vector<SaveFile::SetEntry> entries;
    std::error_code ec;
    // Lists the directory and not the cache, so that files of keys not loaded in this run are
    // deleted too.
    for (std::filesystem::directory_iterator it(_saveDirectory, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code typeError; !it->is_directory(typeError))
            entries.push_back({it->path().filename().string(), std::nullopt});
    SaveStatus status;
    // A missing directory holds no saves, so it counts as already cleared.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        spdlog::error("Save: cannot list {}: {}", _saveDirectory.string(), ec.message());
        status = SaveError{SaveErrc::Io, "list " + _saveDirectory.string() + ": " + ec.message()};
    } else if (!entries.empty()) {
        status = SaveFile::WriteSet(_saveDirectory, entries, _faultHook);
    }
    // Unapplied sets and removals go as well, so a later Apply has nothing left to write from
    // before the clear.
    cacheDict.clear();
    Changed();
    return status;
}

// Cached entries keep their values and marks, so a file already written stays in its old form
// until its key is set and applied again. An empty key turns encryption off.
void DataSerializerImpl::EnableEncryption(std::string key, std::optional<std::string> iv) {
    config.CryptKey = std::move(key);
    config.CryptIv = std::move(iv);
    Changed();  // files not read yet read differently now
}

void DataSerializerImpl::EnableCompression(bool enable) {
    // Affects writing only: when reading, the flags byte of the file decides whether to inflate.
    config.EnableCompression = enable;
    Changed();
}

void DataSerializerImpl::PreLoad(std::span<const std::string> keys) {
    for (const std::string& key : keys)
        GetCacheData(key);
}

}  // namespace Zumbra
