// SaveFile: encoding, decoding and the POSIX file steps of a save file.
#include "core/save/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

bool Faulted(const SaveFile::FaultHook& hook, SaveFile::Step step, const std::filesystem::path& file) {
    return hook && hook(step, file);
}

SaveStatus WriteTemp(std::span<const std::uint8_t> bytes, const std::filesystem::path& tmp,
                     const SaveFile::FaultHook& hook) {
    if (Faulted(hook, SaveFile::Step::WriteTemp, tmp)) return IoError("write", tmp, EIO);
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return IoError("open", tmp, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return IoError("write", tmp, n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (Faulted(hook, SaveFile::Step::SyncTemp, tmp)) return IoError("fsync", tmp, EIO);
    if (::fsync(fd.Get()) != 0) return IoError("fsync", tmp, errno);
    if (fd.Close() != 0) return IoError("close", tmp, errno);
    return {};
}

SaveStatus SyncDirectory(const std::filesystem::path& dir, const SaveFile::FaultHook& hook) {
    if (Faulted(hook, SaveFile::Step::SyncDirectory, dir)) return IoError("fsync", dir, EIO);
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return IoError("open", dir, errno);
    if (::fsync(fd.Get()) != 0) return IoError("fsync", dir, errno);
    return {};
}

}  // namespace

SaveResult<std::vector<std::uint8_t>> SaveFile::Encode(const SaveValue& value,
                                                       const DataSerializerConfig& config) {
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
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    SaveStatus status;
    if (auto bytes = Encode(value, config); !bytes) {
        status = bytes.Error();
    } else if (status = WriteTemp(bytes.Value(), tmp, hook); status) {
        // rename() replaces the old file in one step: a reader sees the old bytes or the new, never
        // no file. The directory is flushed afterwards so that the new name survives a power cut.
        if (Faulted(hook, Step::Rename, path))
            status = IoError("rename", tmp, EIO);
        else if (::rename(tmp.c_str(), path.c_str()) != 0)
            status = IoError("rename", tmp, errno);
        else
            status = SyncDirectory(
                path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path(), hook);
    }
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    if (!status) {
        spdlog::error("Filed to write file : filepath={}", path.string());
        spdlog::error("{}", status.Error().Message);
    }
    return status;
}

SaveResult<SaveValue> SaveFile::Read(const std::filesystem::path& path, const DataSerializerConfig& config) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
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
