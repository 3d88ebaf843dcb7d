// SaveFile: one save file on disk: a flags byte, then the payload, compressed and then encrypted
// when the flags say so. Writes replace the old file atomically (a ".tmp" beside it, flushed, then
// renamed over it); reads never trust the bytes. Not the cache or the key naming (DataSerializerImpl).
// Stateless; main thread (the store's callers).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "core/save/DataSerializerConfig.h"
#include "core/save/SaveResult.h"
#include "core/save/SaveValue.h"

namespace Zumbra {

class SaveFile {
public:
    static constexpr std::uint8_t FlagCrypt = 1;
    static constexpr std::uint8_t FlagCompress = 2;
    // A save file holds one small value; anything larger is not ours and is not read into memory.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    // The steps of a write, in order, as seen by a fault hook.
    enum class Step { WriteTemp, SyncTemp, Rename, SyncDirectory };
    // Test seam: called before each step with the file it acts on; returning true makes the step fail
    // as the disk would (with an I/O error).
    using FaultHook = std::function<bool(Step step, const std::filesystem::path& file)>;

    // The whole file for `value`: the flags byte, then the payload after the configured transforms.
    static SaveResult<std::vector<std::uint8_t>> Encode(const SaveValue& value,
                                                        const DataSerializerConfig& config);
    // The value of a whole file. Decrypts when the crypt flag is set (a key must be configured) and
    // decompresses when the compress flag is set, whatever the configuration says. Damaged otherwise.
    static SaveResult<SaveValue> Decode(std::span<const std::uint8_t> file,
                                        const DataSerializerConfig& config);

    // Writes `value` to `path` through `path`.tmp, fsync, rename and an fsync of the directory. On an
    // error logs "Filed to write file : filepath=<path>" and the error's message, removes the .tmp
    // and leaves any old file at `path` as it was (unless the rename itself was done).
    static SaveStatus Write(const SaveValue& value, const std::filesystem::path& path,
                            const DataSerializerConfig& config, const FaultHook& hook = {});
    // The value in `path`: NotFound when there is no file, Io when it cannot be read, Damaged when it
    // is empty, larger than MaxFileBytes or does not decode.
    static SaveResult<SaveValue> Read(const std::filesystem::path& path, const DataSerializerConfig& config);
};

}  // namespace Zumbra
