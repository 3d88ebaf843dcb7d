// SaveFile: encoding, decoding and the POSIX file steps of a save file.
#include "core/save/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/save/CryptoUtil.h"
#include "core/save/GZipUtil.h"
#include "core/save/SaveFormatter.h"

namespace Zumbra {

namespace {

SaveError IoError(const char* what, const std::filesystem::path& file, int err) {
    return SaveError{SaveErrc::Io, std::string(what) + " " + file.string() + ": " + std::strerror(err)};
}

// Closes the descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(Fd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    // Closes now, so that a failing close is seen.
    int Close() {
        const int rc = ::close(_fd);
        _fd = -1;
        return rc;
    }

private:
    int _fd;
};

// Asks the fault hook about each step and remembers a stop, after which nothing is cleaned up.
class SaveFaults {
public:
    explicit SaveFaults(const SaveFile::FaultHook& hook) : _hook(hook) {}
    // The error the hook makes of `step` on `file`, if any; `what` names the call that fails.
    std::optional<SaveError> At(SaveFile::Step step, const std::filesystem::path& file, const char* what) {
        switch (_hook ? _hook(step, file) : SaveFile::Fault::None) {
            case SaveFile::Fault::None: return std::nullopt;
            case SaveFile::Fault::Io: return IoError(what, file, EIO);
            case SaveFile::Fault::NoSpace: return IoError(what, file, ENOSPC);
            case SaveFile::Fault::Kill: break;
        }
        _stopped = true;
        return SaveError{SaveErrc::Io, std::string("stopped before ") + what + " " + file.string()};
    }
    bool Stopped() const { return _stopped; }

private:
    const SaveFile::FaultHook& _hook;
    bool _stopped = false;
};

// Writes `bytes` to a new file `path`, which is left open for its flush.
SaveResult<Fd> WriteUnsynced(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                             SaveFaults& faults, SaveFile::Step writeStep) {
    if (auto fault = faults.At(writeStep, path, "write")) return *fault;
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return IoError("open", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return IoError("write", path, n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

// Writes `bytes` to a new file `path` and flushes it to the disk.
SaveStatus WriteSynced(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                       SaveFaults& faults, SaveFile::Step writeStep, SaveFile::Step syncStep) {
    SaveResult<Fd> written = WriteUnsynced(bytes, path, faults, writeStep);
    if (!written) return written.Error();
    Fd fd = std::move(written).Value();
    if (auto fault = faults.At(syncStep, path, "fsync")) return *fault;
    if (::fsync(fd.Get()) != 0) return IoError("fsync", path, errno);
    if (fd.Close() != 0) return IoError("close", path, errno);
    return {};
}

// A new file of a set, written and still open.
struct SetFile {
    Fd fd;
    std::filesystem::path path;
};

// Flushes the files of a set to the disk at the same time, one thread each, and closes them: the
// disk then empties its cache once for all of them rather than once a file. Returns when every
// file is flushed, as one fsync after another would. The fault hook is asked about each file first,
// in order, on this thread: a fault stops the set there, after the files before it are flushed.
SaveStatus SyncTogether(std::vector<SetFile>& files, SaveFaults& faults) {
    std::optional<SaveError> fault;
    std::size_t count = 0;
    while (count < files.size() && !(fault = faults.At(SaveFile::Step::SyncFile, files[count].path, "fsync")))
        ++count;
    std::vector<int> errors(count, 0);
    auto flush = [&files, &errors](std::size_t i) { errors[i] = ::fsync(files[i].fd.Get()) == 0 ? 0 : errno; };
    {
        std::vector<std::jthread> flushers;
        flushers.reserve(count);
        for (std::size_t i = 1; i < count; ++i) {
            try {
                flushers.emplace_back(flush, i);
            } catch (const std::system_error&) {
                flush(i);  // no thread to be had: this one waits for it
            }
        }
        if (count > 0) flush(0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (errors[i] != 0) return IoError("fsync", files[i].path, errors[i]);
        if (files[i].fd.Close() != 0) return IoError("close", files[i].path, errno);
    }
    if (fault) return *fault;
    return {};
}

SaveStatus SyncDirectory(const std::filesystem::path& dir, SaveFaults& faults, SaveFile::Step step) {
    if (auto fault = faults.At(step, dir, "fsync")) return *fault;
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return IoError("open", dir, errno);
    if (::fsync(fd.Get()) != 0) return IoError("fsync", dir, errno);
    return {};
}

std::filesystem::path ParentOrHere(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// The copy of `dir` a set is built in before the swap, and where the old set is left after it.
std::filesystem::path SetSibling(const std::filesystem::path& dir) {
    return WithSuffix(dir.filename().empty() ? dir.parent_path() : dir, ".new");
}

// `staging` becomes `dir` filled with its files, without those in `entries`: each hard linked (copied
// where the file system has no hard links). A folder inside `dir` is refused: it is not ours, and
// dropping the old set would delete it.
SaveStatus FillSet(const std::filesystem::path& dir, const std::filesystem::path& staging,
                   std::span<const SaveFile::SetEntry> entries, SaveFaults& faults) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(".tmp")) continue;
        bool replaced = false;
        for (const SaveFile::SetEntry& entry : entries)
            replaced = replaced || entry.Name == name;
        if (replaced) continue;
        std::error_code typeError;
        if (it->is_directory(typeError))
            return SaveError{SaveErrc::Io, "the save folder " + dir.string() + " holds a folder, " + name +
                                               ", that is not a save: move it out"};
        const std::filesystem::path to = staging / name;
        if (auto fault = faults.At(SaveFile::Step::LinkFile, to, "link")) return *fault;
        if (::link(it->path().c_str(), to.c_str()) == 0) continue;
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP) return IoError("link", to, errno);
        std::error_code copyError;
        std::filesystem::copy_file(it->path(), to, copyError);
        if (copyError) return SaveError{SaveErrc::Io, "copy " + to.string() + ": " + copyError.message()};
    }
    if (ec) return SaveError{SaveErrc::Io, "list " + dir.string() + ": " + ec.message()};
    return {};
}

// Where the file system cannot swap two folders: each file replaced in place, as one key is. Every
// file stays whole, but a crash part way leaves some of the set new and the rest old.
SaveStatus WriteEachInPlace(const std::filesystem::path& dir, std::span<const SaveFile::SetEntry> entries,
                            SaveFaults& faults) {
    spdlog::warn("Save: {} cannot swap folders; the files of this flush are replaced one by one", dir.string());
    for (const SaveFile::SetEntry& entry : entries) {
        const std::filesystem::path path = dir / entry.Name;
        if (!entry.Bytes) {
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) return IoError("delete", path, errno);
            continue;
        }
        const std::filesystem::path tmp = WithSuffix(path, ".tmp");
        SaveStatus written = WriteSynced(*entry.Bytes, tmp, faults, SaveFile::Step::WriteTemp, SaveFile::Step::SyncTemp);
        if (written && ::rename(tmp.c_str(), path.c_str()) != 0) written = IoError("rename", tmp, errno);
        if (!written) {
            if (!faults.Stopped()) ::unlink(tmp.c_str());
            return written;
        }
    }
    return SyncDirectory(dir, faults, SaveFile::Step::SyncDirectory);
}

// The deletion of the set a swap replaced, on a thread of its own; at most one at a time. What it
// fails to delete is reported by the next Wait, on the caller's thread (and deleted at the next
// start).
class OldSetDeletion {
public:
    static OldSetDeletion& Instance() {
        static OldSetDeletion deletion;
        return deletion;
    }
    void Start(std::filesystem::path set) {
        Wait();
        try {
            _thread = std::jthread([this, set = std::move(set)] {
                std::error_code ec;
                std::filesystem::remove_all(set, ec);
                if (ec) _failure = "cannot delete " + set.string() + ": " + ec.message();
            });
        } catch (const std::system_error&) {
            std::error_code ec;
            std::filesystem::remove_all(set, ec);  // no thread to be had: deleted here
        }
    }
    void Wait() {
        if (!_thread.joinable()) return;
        _thread.join();
        if (!_failure.empty()) spdlog::warn("Save: {}", std::exchange(_failure, {}));
    }

private:
    std::jthread _thread;
    std::string _failure;  // written by the thread, read after joining it
};

}  // namespace

SaveResult<std::vector<std::uint8_t>> SaveFile::Encode(const SaveValue& value,
                                                       const DataSerializerConfig& config) {
    if (!config.EnableCompression && !config.Encrypts()) {
        // The payload as it is, straight after the flags byte.
        std::vector<std::uint8_t> file;
        file.reserve(1 + SaveFormatter::MaxPayloadBytes);
        file.push_back(0);
        SaveFormatter::Serialize(value, file);
        return file;
    }
    std::vector<std::uint8_t> payload = SaveFormatter::Serialize(value);
    std::uint8_t flags = 0;
    if (config.EnableCompression) {
        auto packed = GZipUtil::Compress(payload);
        if (!packed) return packed.Error();
        payload = std::move(packed).Value();
        flags |= FlagCompress;
    }
    if (config.Encrypts()) {
        auto sealed = CryptoUtil::Encrypt(
            payload, *config.CryptKey,
            config.CryptIv ? std::optional<std::string_view>(*config.CryptIv) : std::nullopt);
        if (!sealed) return sealed.Error();
        payload = std::move(sealed).Value();
        flags |= FlagCrypt;
    }
    std::vector<std::uint8_t> file;
    file.reserve(payload.size() + 1);
    file.push_back(flags);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

SaveResult<SaveValue> SaveFile::Decode(std::span<const std::uint8_t> file,
                                       const DataSerializerConfig& config) {
    if (file.empty()) return SaveError{SaveErrc::Damaged, "empty file"};
    const std::uint8_t flags = file[0];
    if (flags & ~(FlagCrypt | FlagCompress))
        return SaveError{SaveErrc::Damaged, "unknown flags " + std::to_string(flags)};
    std::span<const std::uint8_t> payload = file.subspan(1);
    std::vector<std::uint8_t> opened, inflated;
    if (flags & FlagCrypt) {
        if (!config.Encrypts()) return SaveError{SaveErrc::Damaged, "encrypted, and no key is configured"};
        auto plain = CryptoUtil::Decrypt(
            payload, *config.CryptKey,
            config.CryptIv ? std::optional<std::string_view>(*config.CryptIv) : std::nullopt);
        if (!plain) return SaveError{SaveErrc::Damaged, "decryption: " + plain.Error().Message};
        opened = std::move(plain).Value();
        payload = opened;
    }
    if (flags & FlagCompress) {
        auto plain = GZipUtil::Uncompress(payload, MaxFileBytes);
        if (!plain) return SaveError{SaveErrc::Damaged, plain.Error().Message};
        inflated = std::move(plain).Value();
        payload = inflated;
    }
    return SaveFormatter::Deserialize(payload);
}

SaveStatus SaveFile::Write(const SaveValue& value, const std::filesystem::path& path,
                           const DataSerializerConfig& config, const FaultHook& hook) {
    const std::filesystem::path tmp = WithSuffix(path, ".tmp");
    SaveFaults faults(hook);
    SaveStatus status;
    if (auto bytes = Encode(value, config); !bytes) {
        status = bytes.Error();
    } else if (status = WriteSynced(bytes.Value(), tmp, faults, Step::WriteTemp, Step::SyncTemp); status) {
        // rename() replaces the old file in one step: a reader sees the old bytes or the new, never
        // no file. The directory is flushed afterwards so that the new name survives a power cut.
        if (auto fault = faults.At(Step::Rename, tmp, "rename"))
            status = *fault;
        else if (::rename(tmp.c_str(), path.c_str()) != 0)
            status = IoError("rename", tmp, errno);
        else
            status = SyncDirectory(ParentOrHere(path), faults, Step::SyncDirectory);
    }
    if (faults.Stopped()) return status;
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    if (!status) {
        spdlog::error("Filed to write file : filepath={}", path.string());
        spdlog::error("{}", status.Error().Message);
    }
    return status;
}

SaveStatus SaveFile::WriteSet(const std::filesystem::path& dir, std::span<const SetEntry> entries,
                              const FaultHook& hook) {
    SaveFaults faults(hook);
    const std::filesystem::path staging = SetSibling(dir);
    OldSetDeletion::Instance().Wait();
    auto build = [&]() -> SaveStatus {
        // A folder we may not write to stays so, even though the swap happens in its parent.
        if (::access(dir.c_str(), W_OK) != 0) return IoError("write to", dir, errno);
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0) return IoError("stat", dir, errno);
        std::error_code ignored;
        std::filesystem::remove_all(staging, ignored);
        if (auto fault = faults.At(Step::MakeSet, staging, "mkdir")) return *fault;
        if (::mkdir(staging.c_str(), st.st_mode & 07777) != 0) return IoError("mkdir", staging, errno);
        if (SaveStatus filled = FillSet(dir, staging, entries, faults); !filled) return filled;
        // Every file is written and its write-back started before any is waited for: the file
        // system then commits them in one journal transaction, and the flushes after the first
        // find their data already on the disk. Each is still flushed before the swap.
        std::vector<SetFile> written;
        written.reserve(entries.size());
        for (const SetEntry& entry : entries) {
            if (!entry.Bytes) continue;
            std::filesystem::path path = staging / entry.Name;
            SaveResult<Fd> fd = WriteUnsynced(*entry.Bytes, path, faults, Step::WriteFile);
            if (!fd) return fd.Error();
            // A hint only: a failure here shows again in the flush below.
            (void)::sync_file_range(fd.Value().Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
            written.push_back(SetFile{std::move(fd).Value(), std::move(path)});
        }
        // The folder first: its flush commits the names and the files' places on the disk in one
        // go, which leaves little for the files' own flushes to wait for.
        if (SaveStatus synced = SyncDirectory(staging, faults, Step::SyncSet); !synced) return synced;
        return SyncTogether(written, faults);
    };
    SaveStatus status = build();
    if (status) {
        // The one step that commits the whole set: both names stay in place throughout.
        if (auto fault = faults.At(Step::Exchange, dir, "swap"))
            status = *fault;
        else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
                status = WriteEachInPlace(dir, entries, faults);
            else
                status = IoError("swap", dir, errno);
        } else {
            status = SyncDirectory(ParentOrHere(dir), faults, Step::SyncParent);
            // A failure to delete the old set loses nothing: the next start deletes it.
            if (!faults.Stopped() && faults.At(Step::DropOld, staging, "delete")) return status;
        }
    }
    if (faults.Stopped()) return status;
    // After the swap this is the old set; before it, a half-built new one. Either way not needed.
    if (status) {
        // Deleting a dozen files waits on the file system's journal as long as the flush itself did:
        // that is left to a thread of its own, and the next set waits for it before it is built.
        OldSetDeletion::Instance().Start(staging);
        return status;
    }
    std::error_code dropError;
    std::filesystem::remove_all(staging, dropError);
    if (dropError) spdlog::warn("Save: cannot delete {}: {}", staging.string(), dropError.message());
    spdlog::error("Save: cannot write the save set in {}: {}", dir.string(), status.Error().Message);
    return status;
}

void SaveFile::WaitForDeletion() {
    OldSetDeletion::Instance().Wait();
}

void SaveFile::RemoveLeftovers(const std::filesystem::path& dir) {
    OldSetDeletion::Instance().Wait();
    std::error_code ec;
    const std::filesystem::path staging = SetSibling(dir);
    if (std::filesystem::exists(std::filesystem::symlink_status(staging, ec))) {
        std::filesystem::remove_all(staging, ec);
        if (ec) spdlog::warn("Save: cannot delete {}: {}", staging.string(), ec.message());
        else spdlog::info("Save: deleted {}, left by an interrupted save", staging.string());
    }
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".tmp") continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
        if (removeError) spdlog::warn("Save: cannot delete {}: {}", it->path().string(), removeError.message());
        else spdlog::info("Save: deleted {}, left by an interrupted save", it->path().string());
    }
}

SaveResult<SaveValue> SaveFile::Read(const std::filesystem::path& path, const DataSerializerConfig& config) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below refuses it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return SaveError{SaveErrc::NotFound, "no file " + path.string()};
        return IoError("open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return IoError("stat", path, errno);
    if (!S_ISREG(st.st_mode)) return SaveError{SaveErrc::Damaged, "not a regular file"};
    if (static_cast<std::uint64_t>(st.st_size) > MaxFileBytes)
        return SaveError{SaveErrc::Damaged, "larger than " + std::to_string(MaxFileBytes) + " bytes"};
    // One byte of room past the cap, in case the file grew after the stat.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IoError("read", path, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > MaxFileBytes)
            return SaveError{SaveErrc::Damaged, "larger than " + std::to_string(MaxFileBytes) + " bytes"};
        if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, MaxFileBytes + 1));
    }
    bytes.resize(done);
    return Decode(bytes, config);
}

}  // namespace Zumbra
