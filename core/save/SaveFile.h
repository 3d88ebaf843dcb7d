// SaveFile: one save file on disk: a flags byte, then the payload, compressed and then encrypted
// when the flags say so. Writes replace the old file atomically (a ".tmp" beside it, flushed, then
// renamed over it); reads never trust the bytes. Not the cache or the key naming (DataSerializerImpl).
// Stateless but for the set a swap replaced, kept to build the next set in, and the threads that
// flush a set's files; main thread (the store's callers).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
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

    // The steps of a write, in order, as seen by a fault hook: first those of one file replaced in
    // place, then those of a set of files committed together (WriteSet).
    enum class Step {
        WriteTemp, SyncTemp, Rename, SyncDirectory,
        MakeSet, LinkFile, WriteFile, UnlinkFile, SyncSet, SyncFile, Exchange, SyncParent,
    };
    // What a fault hook makes of a step: nothing, a failure as the disk would give it (an I/O error,
    // a full disk, or, for the swap, a file system that cannot exchange two names), or a stop there
    // that leaves the disk as it is, as a killed process would.
    enum class Fault { None, Io, NoSpace, Unsupported, Kill };
    // Test seam: called before each step with the file it acts on.
    using FaultHook = std::function<Fault(Step step, const std::filesystem::path& file)>;

    // One file of a set: its name in the directory, and its new bytes (none: the file is deleted).
    struct SetEntry {
        std::string Name;
        std::optional<std::vector<std::uint8_t>> Bytes;
    };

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
    // Replaces the files `entries` name in `dir` all at once: a copy of `dir` (its other files, and
    // the new ones) is made in "<dir>.new" beside it, flushed, and swapped with it in one
    // rename(RENAME_EXCHANGE), and their parent is flushed. After a failure or a crash at any step
    // `dir` holds the old set or the new one, never a mix; once it returns, the new set survives a
    // power cut. The set it replaced is kept in "<dir>.new", and the next WriteSet of this process
    // builds its set there: only the files that differ are written, over the old ones in place.
    static SaveStatus WriteSet(const std::filesystem::path& dir, std::span<const SetEntry> entries,
                               const FaultHook& hook = {});
    // At the store's start: deletes what an earlier run left behind: "*.tmp" files in `dir` and the
    // "<dir>.new" beside it (a half-built set, or the one kept after the last swap).
    static void RemoveLeftovers(const std::filesystem::path& dir);

    // The value in `path`: NotFound when there is no file, Io when it cannot be read, Damaged when it
    // is empty, larger than MaxFileBytes, not a regular file (opened without blocking, so a FIFO
    // does not hang the reader) or does not decode.
    static SaveResult<SaveValue> Read(const std::filesystem::path& path, const DataSerializerConfig& config);
};

}  // namespace Zumbra
