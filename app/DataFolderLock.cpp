// DataFolderLock: flock on the folder's lock file, with the holder's process number written in it.
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

namespace Swarm::App {

namespace {

// The process number a holder wrote in the lock file, or empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string_view digits(text, static_cast<std::size_t>(n));
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == ' ')) digits.remove_suffix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return std::string(digits);
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing drops the lock; the file stays for the next start
}

std::string DataFolderLock::Take(const std::filesystem::path& folder) {
    if (_fd >= 0) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        spdlog::warn("{}: cannot open the lock file ({}); another game on this folder would not be noticed",
                     file.string(), std::strerror(errno));
        return {};
    }
    int taken;
    do taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const int error = errno;
        const std::string holder = HolderOf(fd);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            spdlog::warn("{}: cannot lock ({}); another game on this folder would not be noticed", file.string(),
                         std::strerror(error));
            return {};
        }
        return "swarm: another Swarm" + (holder.empty() ? std::string() : " (process " + holder + ")") +
               " is using the data folder \"" + folder.string() +
               "\"; close it first, or give this one another --data-dir";
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        spdlog::debug("{}: the process number could not be written", file.string());
    _fd = fd;
    return {};
}

}  // namespace Swarm::App
