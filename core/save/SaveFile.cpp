// SaveFile: encoding, decoding and the POSIX file steps of a save file.
#include "core/save/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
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
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (_fd >= 0) ::close(_fd);
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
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
            case SaveFile::Fault::Unsupported:
                // The call itself is made to fail as such a file system fails it (see Refused).
                _unsupported = true;
                return std::nullopt;
            case SaveFile::Fault::Kill: break;
        }
        _stopped = true;
        return SaveError{SaveErrc::Io, std::string("stopped before ") + what + " " + file.string()};
    }
    bool Stopped() const { return _stopped; }
    // Whether the hook asked the step just passed to fail as unsupported; sets errno as the call would.
    bool Refused() {
        if (!std::exchange(_unsupported, false)) return false;
        errno = ENOTSUP;
        return true;
    }

private:
    const SaveFile::FaultHook& _hook;
    bool _stopped = false;
    bool _unsupported = false;
};

// Writes `bytes` to a new file `path` (or over an old one), which is left open for its flush.
SaveResult<Fd> CreateWithBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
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

SaveResult<Fd> WriteUnsynced(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                             SaveFaults& faults, SaveFile::Step writeStep) {
    if (auto fault = faults.At(writeStep, path, "write")) return *fault;
    return CreateWithBytes(bytes, path);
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

// A file of a set, written and still open for its flush.
struct SetFile {
    Fd fd;
    std::filesystem::path path;
};

// A few threads kept for the process's life that flush files at the same time: the disk then empties
// its cache once for a whole set rather than once a file, and no thread is started per flush. The
// caller's thread takes its share and returns when every file is flushed. Main thread only (one
// flush at a time); without threads to be had, the caller flushes them all itself.
class SetFlusher {
public:
    static SetFlusher& Instance() {
        static SetFlusher flusher;
        return flusher;
    }
    // fdatasync of each of `fds`: `errors[i]` is 0 or the errno of `fds[i]`.
    void FlushAll(std::span<const int> fds, std::span<int> errors) {
        {
            std::lock_guard lock(_mutex);
            _fds = fds;
            _errors = errors;
            _next = 0;
            _left = fds.size();
        }
        _work.notify_all();
        std::unique_lock lock(_mutex);
        RunShare(lock);
        _done.wait(lock, [this] { return _left == 0; });
        _fds = {};
        _errors = {};
    }
    ~SetFlusher() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _work.notify_all();
        _threads.clear();  // joins them
    }
    SetFlusher(const SetFlusher&) = delete;
    SetFlusher& operator=(const SetFlusher&) = delete;

private:
    // Six besides the caller: a set of a dozen files is then flushed about as fast as with a thread
    // each (measured on ext4), and a smaller one with a thread each.
    static constexpr int Threads = 6;

    SetFlusher() {
        try {
            for (int i = 0; i < Threads; ++i)
                _threads.emplace_back([this] {
                    std::unique_lock lock(_mutex);
                    while (true) {
                        _work.wait(lock, [this] { return _stopping || _next < _fds.size(); });
                        if (_stopping) return;
                        RunShare(lock);
                    }
                });
        } catch (const std::system_error&) {
            // Fewer threads, or none: the caller's share grows.
        }
    }
    // Flushes files of the current set, unlocked while each is flushed, until none is left to take.
    void RunShare(std::unique_lock<std::mutex>& lock) {
        while (_next < _fds.size()) {
            const std::size_t i = _next++;
            const int fd = _fds[i];
            lock.unlock();
            const int error = ::fdatasync(fd) == 0 ? 0 : errno;
            lock.lock();
            _errors[i] = error;
            if (--_left == 0) _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _work, _done;
    std::span<const int> _fds;
    std::span<int> _errors;
    std::size_t _next = 0, _left = 0;
    bool _stopping = false;
    std::vector<std::jthread> _threads;  // last: stopped and joined before the rest goes
};

// Flushes the files of a set to the disk at the same time (SetFlusher) and closes them. Data only
// (fdatasync): a file's times are not what a save is read by; its size and blocks are flushed with
// its data, and the names are the folder's flush. The fault hook is asked about each file first, in
// order, on this thread: a fault stops the set there, after the files before it are flushed.
SaveStatus SyncTogether(std::vector<SetFile>& files, SaveFaults& faults) {
    std::optional<SaveError> fault;
    std::size_t count = 0;
    while (count < files.size() && !(fault = faults.At(SaveFile::Step::SyncFile, files[count].path, "fsync")))
        ++count;
    std::vector<int> fds(count), errors(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        fds[i] = files[i].fd.Get();
    if (count > 0) SetFlusher::Instance().FlushAll(fds, errors);
    for (std::size_t i = 0; i < count; ++i) {
        if (errors[i] != 0) return IoError("fdatasync", files[i].path, errors[i]);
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

// The folder beside `dir` a set is built in before the swap, and where the set it replaced is kept
// after it, to build the next one in.
std::filesystem::path SetSibling(const std::filesystem::path& dir) {
    return WithSuffix(dir.filename().empty() ? dir.parent_path() : dir, ".new");
}

// The bytes of a small regular file open at `fd` whose size is `st`'s; none when it cannot be read
// whole or is larger than a save file may be.
std::optional<std::vector<std::uint8_t>> ReadWhole(int fd, const struct stat& st) {
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > SaveFile::MaxFileBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

// A file of a set being built that may be written over in place: a regular file with no other name
// (so that a file of the saves is never changed through a link). Open for reading and writing.
struct OwnFile {
    Fd fd{-1};
    struct stat st {};
};
std::optional<OwnFile> OpenOwn(const std::filesystem::path& path) {
    // Looked at before it is opened: opening anything but a file may do something.
    if (struct stat st {}; ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    OwnFile file{Fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)), {}};
    if (file.fd.Get() < 0 || ::fstat(file.fd.Get(), &file.st) != 0) return std::nullopt;
    if (!S_ISREG(file.st.st_mode) || file.st.st_nlink != 1) return std::nullopt;
    return file;
}

// Writes `bytes` over the file at `file`, in place: the blocks it has are written again, so that its
// flush is data alone, with nothing for the file system's journal to commit (it is cut only if it
// was longer).
SaveStatus WriteOver(OwnFile& file, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file.fd.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return IoError("write", path, n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (static_cast<std::uint64_t>(file.st.st_size) > bytes.size() &&
        ::ftruncate(file.fd.Get(), static_cast<off_t>(bytes.size())) != 0)
        return IoError("truncate", path, errno);
    return {};
}

// A set being built in `staging`: the files written, to be flushed before the swap, and whether a
// name was added or removed, for which the folder is flushed too.
class SetBuilder {
public:
    SetBuilder(const std::filesystem::path& staging, SaveFaults& faults) : _staging(staging), _faults(faults) {}

    // Every name in `staging`, when it is a set kept from the last swap, to be brought up to date.
    SaveStatus TakeInventory() {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(_staging, ec), end; !ec && it != end; it.increment(ec))
            _unclaimed.insert(it->path().filename().string());
        if (ec) return SaveError{SaveErrc::Io, "list " + _staging.string() + ": " + ec.message()};
        return {};
    }
    // The file `name` with `bytes`: left alone when it holds them already, written over in place when
    // it is our own, created (in place of anything else there) otherwise.
    SaveStatus Put(const std::string& name, std::span<const std::uint8_t> bytes) {
        const std::filesystem::path path = _staging / name;
        if (auto fault = _faults.At(SaveFile::Step::WriteFile, path, "write")) return *fault;
        if (_unclaimed.erase(name) > 0) {
            if (std::optional<OwnFile> own = OpenOwn(path)) {
                const auto held = ReadWhole(own->fd.Get(), own->st);
                if (held && std::ranges::equal(*held, bytes)) return {};
                if (SaveStatus written = WriteOver(*own, bytes, path); !written) return written;
                return Written(std::move(own->fd), path);
            }
            if (SaveStatus dropped = Drop(path); !dropped) return dropped;
        }
        SaveResult<Fd> created = CreateWithBytes(bytes, path);
        if (!created) return created.Error();
        _namesChanged = true;
        return Written(std::move(created).Value(), path);
    }
    // The file `from` of the saves, unchanged by this flush, brought over as `name`: left alone when
    // the set has it already (the same file, or our own with its bytes), written over when ours and
    // different, else hard linked (copied where the file system has no hard links).
    SaveStatus Carry(const std::filesystem::path& from, const std::string& name) {
        const std::filesystem::path path = _staging / name;
        const bool present = _unclaimed.erase(name) > 0;
        std::optional<OwnFile> own;
        std::optional<std::vector<std::uint8_t>> bytes;  // `from`'s, when they may be written over ours
        if (struct stat fromSt {}, toSt {}; present && ::lstat(from.c_str(), &fromSt) == 0 && ::lstat(path.c_str(), &toSt) == 0) {
            if (fromSt.st_dev == toSt.st_dev && fromSt.st_ino == toSt.st_ino) return {};  // the very file
            if (S_ISREG(fromSt.st_mode) && (own = OpenOwn(path))) {
                Fd source(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
                if (source.Get() >= 0 && ::fstat(source.Get(), &fromSt) == 0) bytes = ReadWhole(source.Get(), fromSt);
            }
            if (bytes && ReadWhole(own->fd.Get(), own->st) == bytes) return {};
        }
        if (auto fault = _faults.At(SaveFile::Step::LinkFile, path, "link")) return *fault;
        if (bytes) {
            if (SaveStatus written = WriteOver(*own, *bytes, path); !written) return written;
            return Written(std::move(own->fd), path);
        }
        if (present)
            if (SaveStatus dropped = Drop(path); !dropped) return dropped;
        _namesChanged = true;
        if (::link(from.c_str(), path.c_str()) == 0) return {};
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP) return IoError("link", path, errno);
        std::error_code copyError;
        std::filesystem::copy_file(from, path, copyError);
        if (copyError) return SaveError{SaveErrc::Io, "copy " + path.string() + ": " + copyError.message()};
        // A copy is a new file: flushed with the others.
        Fd copy(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (copy.Get() < 0) return IoError("open", path, errno);
        return Written(std::move(copy), path);
    }
    // `name` is not in the new set: gone from the folder if it was there.
    SaveStatus Remove(const std::string& name) {
        if (_unclaimed.erase(name) == 0) return {};
        return Drop(_staging / name);
    }
    // What was in the folder and is not in the new set: deleted (a folder in it too: the set is ours).
    SaveStatus RemoveUnclaimed() {
        for (const std::string& name : std::exchange(_unclaimed, {}))
            if (SaveStatus dropped = Drop(_staging / name); !dropped) return dropped;
        return {};
    }

    std::vector<SetFile>& Files() { return _written; }
    bool NamesChanged() const { return _namesChanged; }

private:
    SaveStatus Written(Fd fd, const std::filesystem::path& path) {
        // A hint only: the write-back of each file starts before any is waited for, so that the flushes
        // after the first find their data on the disk already. A failure shows again in the flush.
        (void)::sync_file_range(fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        _written.push_back(SetFile{std::move(fd), path});
        return {};
    }
    SaveStatus Drop(const std::filesystem::path& path) {
        if (auto fault = _faults.At(SaveFile::Step::UnlinkFile, path, "delete")) return *fault;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (ec) return SaveError{SaveErrc::Io, "delete " + path.string() + ": " + ec.message()};
        _namesChanged = true;
        return {};
    }

    std::filesystem::path _staging;
    SaveFaults& _faults;
    std::set<std::string> _unclaimed;  // names found in the folder and not yet matched to the new set
    std::vector<SetFile> _written;
    bool _namesChanged = false;
};

// Brings `staging` to what `dir` holds after the flush: the saves' other files and `entries`. A
// folder inside `dir` is refused: it is not ours.
SaveStatus BuildSet(const std::filesystem::path& dir, std::span<const SaveFile::SetEntry> entries,
                    SetBuilder& set) {
    auto inEntries = [&entries](const std::string& name) {
        return std::ranges::any_of(entries, [&name](const SaveFile::SetEntry& entry) { return entry.Name == name; });
    };
    for (const SaveFile::SetEntry& entry : entries)
        if (SaveStatus done = entry.Bytes ? set.Put(entry.Name, *entry.Bytes) : set.Remove(entry.Name); !done)
            return done;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(".tmp") || inEntries(name)) continue;
        std::error_code typeError;
        if (it->is_directory(typeError))
            return SaveError{SaveErrc::Io, "the save folder " + dir.string() + " holds a folder, " + name +
                                               ", that is not a save: move it out"};
        if (SaveStatus carried = set.Carry(it->path(), name); !carried) return carried;
    }
    if (ec) return SaveError{SaveErrc::Io, "list " + dir.string() + ": " + ec.message()};
    return set.RemoveUnclaimed();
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

// The save folder whose "<dir>.new" this process left behind its last swap: the set that swap
// replaced, every file of it on the disk as it reads (it was the saves until then), so that the next
// set is built in it. Forgotten as soon as a flush starts and until it ends well: whatever a failed
// or stopped flush left there is not trusted, and is deleted before the next set is built.
class KeptSet {
public:
    static KeptSet& Instance() {
        static KeptSet kept;
        return kept;
    }
    bool Holds(const std::filesystem::path& dir) const { return !_dir.empty() && _dir == dir; }
    void Keep(const std::filesystem::path& dir) { _dir = dir; }
    void Forget() { _dir.clear(); }

private:
    std::filesystem::path _dir;
};

// Deletes the folder a set was built in; logged when it cannot be (the next start deletes it).
void DropSet(const std::filesystem::path& staging) {
    std::error_code dropError;
    std::filesystem::remove_all(staging, dropError);
    if (dropError) spdlog::warn("Save: cannot delete {}: {}", staging.string(), dropError.message());
}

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
    std::error_code keptError;
    const bool reused = KeptSet::Instance().Holds(dir) &&
                        std::filesystem::is_directory(std::filesystem::symlink_status(staging, keptError));
    KeptSet::Instance().Forget();
    SetBuilder set(staging, faults);
    auto build = [&]() -> SaveStatus {
        // A folder we may not write to stays so, even though the swap happens in its parent.
        if (::access(dir.c_str(), W_OK) != 0) return IoError("write to", dir, errno);
        if (reused) {
            if (SaveStatus listed = set.TakeInventory(); !listed) return listed;
        } else {
            struct stat st {};
            if (::stat(dir.c_str(), &st) != 0) return IoError("stat", dir, errno);
            std::error_code ignored;
            std::filesystem::remove_all(staging, ignored);
            if (auto fault = faults.At(Step::MakeSet, staging, "mkdir")) return *fault;
            if (::mkdir(staging.c_str(), st.st_mode & 07777) != 0) return IoError("mkdir", staging, errno);
        }
        if (SaveStatus built = BuildSet(dir, entries, set); !built) return built;
        // The folder first, when names came or went: its flush commits the names and the new files'
        // places on the disk in one go, which leaves the files' own flushes their data alone.
        if (!reused || set.NamesChanged())
            if (SaveStatus synced = SyncDirectory(staging, faults, Step::SyncSet); !synced) return synced;
        return SyncTogether(set.Files(), faults);
    };
    SaveStatus status = build();
    bool swapped = false;
    if (status) {
        // The one step that commits the whole set: both names stay in place throughout.
        if (auto fault = faults.At(Step::Exchange, dir, "swap"))
            status = *fault;
        else if (faults.Refused() ||
                 ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
                status = WriteEachInPlace(dir, entries, faults);
            else
                status = IoError("swap", dir, errno);
        } else {
            swapped = true;
            status = SyncDirectory(ParentOrHere(dir), faults, Step::SyncParent);
        }
    }
    if (faults.Stopped()) return status;
    if (status && swapped) {
        // The set just replaced is where the next one is built; an emptied save folder (a reset)
        // keeps nothing of what it held.
        std::error_code ec;
        if (std::filesystem::is_empty(dir, ec) || ec)
            DropSet(staging);
        else
            KeptSet::Instance().Keep(dir);
        return status;
    }
    // After a failed swap, a half-built set; after a failure behind it, the old set: not needed.
    DropSet(staging);
    if (!status) spdlog::error("Save: cannot write the save set in {}: {}", dir.string(), status.Error().Message);
    return status;
}

void SaveFile::RemoveLeftovers(const std::filesystem::path& dir) {
    // Not trusted across processes: what a killed flush wrote there may never have reached the disk.
    KeptSet::Instance().Forget();
    std::error_code ec;
    const std::filesystem::path staging = SetSibling(dir);
    if (std::filesystem::exists(std::filesystem::symlink_status(staging, ec))) {
        std::filesystem::remove_all(staging, ec);
        if (ec) spdlog::warn("Save: cannot delete {}: {}", staging.string(), ec.message());
        else spdlog::debug("Save: deleted {}, left by an earlier run", staging.string());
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
